/*
 * Creates scene roots sized from the Director, optionally wrapped around one content node.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
    return autoreleasedIfInit(new Scene());
}

Scene* Scene::createHolding(Node* content) {
    if (!content) return nullptr;
    Scene* scene = create();
    if (scene) scene->addChild(content);
    return scene;
}

bool Scene::init() {
    // Otherwise the middle anchor would put the centre, not the bottom-left corner, at the scene's
    // position.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(director().getWinSize());
    return true;
}

}  // namespace engine
