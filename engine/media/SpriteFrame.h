#pragma once
// SpriteFrame: a region of a texture shown by a sprite, as a sprite sheet
// describes it: the rectangle in the texture (in pixels), whether it is
// stored rotated by 90 degrees, the offset of its centre from the centre of
// the original image, and the original (untrimmed) size. Counted reference;
// it keeps its texture alive.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/media/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Returns null when texture is null.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               Vec2 offset = Vec2::ZERO, Size originalSize = Size::ZERO);

    [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    [[nodiscard]] Vec2 getOffset() const { return offset_; }
    // The untrimmed size; the rect's size when none was given.
    [[nodiscard]] Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
