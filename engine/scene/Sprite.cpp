#include "engine/scene/Sprite.h"

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (frame) setContentSize(frame->getOriginalSize());
}

}  // namespace engine
