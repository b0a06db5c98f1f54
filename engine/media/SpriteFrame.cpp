/*
 * Builds a sprite frame from its texture and geometry and hands it out autoreleased, so a caller
 * that keeps it must retain it.
 */
#include "engine/media/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize == Size::ZERO ? rect.size : originalSize;
    frame->autorelease();
    return frame;
}

}  // namespace engine
