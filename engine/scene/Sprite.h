#pragma once
// Sprite: a node that shows a sprite frame (a region of a texture). Its
// content size is the frame's original size; anchor in the middle. A
// trimmed frame is drawn at its offset inside that size. Flipping mirrors
// the picture inside the content size without moving the node.
// An empty sprite shows nothing until it is given a frame.
// Created autoreleased; owned by the tree once added.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite.
    static Sprite* create();
    // The whole picture of a file (PNG or JPEG, through the texture cache);
    // null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    // Returns null when frame is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null when the cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // The whole texture, or a region of it in texture pixels (origin top
    // left); null when texture is null or the region is empty.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    // Null clears the picture and keeps the content size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Shows the whole texture (null clears the picture).
    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    [[nodiscard]] Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect::ZERO; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

// The colour a node draws with: its displayed tint and opacity.
[[nodiscard]] inline Color4B drawColor(const DrawState& state) {
    return {state.color.r, state.color.g, state.color.b, state.opacity};
}
// `color` tinted and faded by the node's displayed values.
[[nodiscard]] inline Color4B drawColor(const DrawState& state, Color4B color) {
    return {
        uint8_t(unsigned(color.r) * state.color.r / 255), uint8_t(unsigned(color.g) * state.color.g / 255),
        uint8_t(unsigned(color.b) * state.color.b / 255), uint8_t(unsigned(color.a) * state.opacity / 255)};
}

}  // namespace engine
