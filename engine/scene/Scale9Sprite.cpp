#include "engine/scene/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Autoreleased.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// The four cuts along one side of `length` pixels for a centre from `from`
// to `to`: on whole pixels, inside the picture whatever the insets say, and
// with a centre at least one pixel wide, so a stretched centre always has
// something to show.
void cutsAlong(float from, float to, float length, float cuts[4]) {
    float a = std::clamp(std::round(from), 0.0f, length);
    float b = std::clamp(std::round(to), a, length);
    if (b - a < 1) {
        b = std::min(a + 1, length);
        a = std::max(0.0f, b - 1);
    }
    cuts[0] = 0;
    cuts[1] = a;
    cuts[2] = b;
    cuts[3] = length;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return nullptr;
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize())),
                                 capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    return autoreleasedIfInit(new Scale9Sprite(),
                              [&](Scale9Sprite& sprite) { return sprite.initWithFrame(frame, capInsets); });
}

bool Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    frame_ = frame;
    capInsets_ = capInsets;
    setContentSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size::ZERO;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) frame_ = frame;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame_ || state.opacity == 0) return;
    const Size original = getOriginalSize();
    const Size& size = getContentSize();
    if (original.width <= 0 || original.height <= 0 || size.width <= 0 || size.height <= 0) return;

    Rect centre = capInsets_;
    if (centre.size.width <= 0 || centre.size.height <= 0) {
        centre = Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    }
    // Picture-space cuts (x right, y down), and the caps' sizes. The cuts fall
    // on whole texture pixels: a cut inside a pixel is rounded differently by
    // the two slices that share it and shows as a seam.
    float sx[4];
    float sy[4];
    cutsAlong(centre.getMinX(), centre.getMaxX(), original.width, sx);
    cutsAlong(centre.getMinY(), centre.getMaxY(), original.height, sy);
    float left = sx[1];
    float right = original.width - sx[2];
    float top = sy[1];
    float bottom = original.height - sy[2];
    // Too small for both caps: shrink the caps to fit, no centre.
    if (left + right > size.width) {
        float k = size.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > size.height) {
        float k = size.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float nx[4] = {0, left, size.width - right, size.width};
    float ny[4] = {size.height, size.height - top, bottom, 0};  // node y of picture cuts

    const Rect& frameRect = frame_->getRect();
    bool rotated = frame_->isRotated();
    TexturedQuad quad;
    quad.texture = frame_->getTexture();
    quad.textureRotated = rotated;
    quad.color = drawColor(state);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float pw = sx[col + 1] - sx[col];
            float ph = sy[row + 1] - sy[row];
            float qw = nx[col + 1] - nx[col];
            float qh = ny[row] - ny[row + 1];
            if (pw <= 0 || ph <= 0 || qw <= 0 || qh <= 0) continue;
            if (rotated) {
                // The sheet holds this frame turned a quarter clockwise.
                quad.textureRect = Rect(frameRect.origin.x + original.height - sy[row] - ph,
                                        frameRect.origin.y + sx[col], pw, ph);
            } else {
                quad.textureRect = Rect(frameRect.origin.x + sx[col], frameRect.origin.y + sy[row], pw, ph);
            }
            quad.quad = Rect(nx[col], ny[row + 1], qw, qh);
            renderer.drawQuad(quad, state.transform, state.globalZOrder);
        }
    }
}

}  // namespace engine
