/*
 * Builds a scene holding one picture, scaled evenly until it covers the screen. A picture that
 * cannot be loaded or has no area still counts as success.
 */
#include "app/StandInTitleScene.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

StandInTitleScene* StandInTitleScene::create() {
    auto* scene = new StandInTitleScene();
    if (!scene->init()) {
        // Not yet autoreleased at this point, so it has to be deleted by hand.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool StandInTitleScene::init() {
    if (!engine::Scene::init()) return false;
    engine::Sprite* background = engine::Sprite::create(kBackground);
    if (!background) return true;
    const engine::Size picture = background->getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return true;
    // The larger ratio wins: a 500 x 500 picture on a 750 x 1500 screen has ratios 1.5 and 3, and
    // 3 makes it 1500 x 1500.
    const engine::Size screen = getContentSize();
    // Cover the whole screen whatever its aspect ratio; the overflow is cut.
    background->setScale(std::max(screen.width / picture.width, screen.height / picture.height));
    background->setPosition(screen.width / 2, screen.height / 2);
    addChild(background, 0, kBackgroundTag);
    return true;
}
