/*
 * Feeds the shared album screen from PlayerManager: the number of models, the model at a position,
 * and whether a model has been opened.
 */
#include "menus/PlayerAlbumLayer.h"

#include "engine/base/Autoreleased.h"
#include "units/PlayerManager.h"

PlayerAlbumLayer* PlayerAlbumLayer::create() {
    return engine::autoreleasedIfInit(new PlayerAlbumLayer());
}

int PlayerAlbumLayer::modelCount() const {
    return int(PlayerManager::getInstance()->modelIdList.size());
}

// The index is a list position, not a model id.
const engine::Json& PlayerAlbumLayer::modelAt(int index) const {
    return PlayerManager::getInstance()->getModelByArrayIndex(index);
}

bool PlayerAlbumLayer::isModelOpened(int modelId) const {
    return PlayerManager::isOpened(modelId);
}
