/*
 * Builds sprites from files, textures, regions or named frames, and draws the frame each one holds
 * as a single textured quad. The factories narrow down to one path: a file becomes a texture, a
 * texture becomes a frame, and setSpriteFrame() stores the frame and sizes the node. A null at any
 * of these stages is passed on as a null sprite. Drawing reads the stored frame afresh each time,
 * so a new frame or flip shows at the next draw.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Autoreleased.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return autoreleasedIfInit(new Sprite());
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance().addImage(file));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0) return nullptr;
    return createWithSpriteFrame(SpriteFrame::create(texture, rect, rotated));
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setTexture(Texture2D* texture) {
    setSpriteFrame(texture ? SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()))
                           : nullptr);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame_ || state.opacity == 0) return;
    const Rect& rect = frame_->getRect();
    const Size& content = getContentSize();
    TexturedQuad quad;
    quad.texture = frame_->getTexture();
    quad.textureRect = rect;
    // The rectangle's size doubles as the drawn size below, so a rotated frame must carry its
    // upright width and height; this flag tells the renderer that the sheet stores it turned.
    quad.textureRotated = frame_->isRotated();
    // A trimmed frame sits at its offset from the centre of the untrimmed size.
    float x = (content.width - rect.size.width) / 2 + frame_->getOffset().x;
    float y = (content.height - rect.size.height) / 2 + frame_->getOffset().y;
    // Mirrors the place of a trimmed picture as well as its pixels. With content 100 wide, a
    // picture 60 wide and offset 10, x is 30; flipped it becomes 100 - 30 - 60 = 10, the same
    // distance from the other side.
    if (flippedX_) x = content.width - x - rect.size.width;
    if (flippedY_) y = content.height - y - rect.size.height;
    quad.quad = Rect(x, y, rect.size.width, rect.size.height);
    quad.flipX = flippedX_;
    quad.flipY = flippedY_;
    quad.color = drawColor(state);
    quad.blend = blend_;
    renderer.drawQuad(quad, state.transform, state.globalZOrder);
}

}  // namespace engine
