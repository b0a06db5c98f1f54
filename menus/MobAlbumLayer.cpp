/*
 * Feeds the shared album screen from EnemyManager: the number of models, the model at a position,
 * and whether a model has been opened.
 */
#include "menus/MobAlbumLayer.h"

#include "engine/base/Autoreleased.h"
#include "units/EnemyManager.h"

MobAlbumLayer* MobAlbumLayer::create() {
    return engine::autoreleasedIfInit(new MobAlbumLayer());
}

int MobAlbumLayer::modelCount() const {
    return int(EnemyManager::getInstance()->modelIdList.size());
}

// The index is a list position, not a model id.
const engine::Json& MobAlbumLayer::modelAt(int index) const {
    return EnemyManager::getInstance()->getModelByArrayIndex(index);
}

bool MobAlbumLayer::isModelOpened(int modelId) const {
    return EnemyManager::isOpened(modelId);
}
