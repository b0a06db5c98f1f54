#pragma once
// Sprite: a node that shows a sprite frame (a region of a texture). Its
// content size is the frame's original size; anchor in the middle.
// An empty sprite shows nothing until it is given a frame.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite.
    static Sprite* create();
    // Returns null when frame is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    // Null clears the picture and keeps the content size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }

protected:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
