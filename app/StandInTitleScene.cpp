#include "app/StandInTitleScene.h"

#include <algorithm>

#include "engine/media/SpriteFrame.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"

StandInTitleScene* StandInTitleScene::create() {
    auto* scene = new StandInTitleScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool StandInTitleScene::init() {
    if (!engine::Scene::init()) return false;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(kBackground);
    if (!texture) return true;
    const engine::Size picture = texture->getContentSize();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(engine::Vec2::ZERO, picture)));
    if (!background || picture.width <= 0 || picture.height <= 0) return true;
    const engine::Size screen = getContentSize();
    // Cover the whole screen whatever its aspect ratio; the overflow is cut.
    background->setScale(std::max(screen.width / picture.width, screen.height / picture.height));
    background->setPosition(screen.width / 2, screen.height / 2);
    addChild(background, 0, kBackgroundTag);
    return true;
}
