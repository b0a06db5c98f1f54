#pragma once
// Scale9Sprite: a nine-slice sprite. The picture is cut into a 3 x 3 grid by
// its cap insets; sizing the node (setContentSize / setPreferredSize) keeps
// the four corners at their size, stretches the edges along their length and
// the centre both ways. Scaling the node scales everything, corners too.
//
// Cap insets are a rectangle inside the original picture (in its pixels,
// origin top left) that marks the centre slice; without insets the centre
// slice is the middle third each way. Insets reaching outside the picture
// are cut back to it, and the centre slice is at least one pixel each way.
// A size smaller than the two corners
// together shrinks the corners to fit. The content size starts at the
// picture's size; anchor in the middle. A trimmed sprite-sheet frame is
// sliced as the trimmed picture the sheet stores: its original size and
// offset are not used, and cap insets count in the trimmed picture's pixels.
// Created autoreleased; owned by the tree once added.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    // Null when the file cannot be loaded as a texture.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    // Null when the sprite-frame cache has no such frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);
    // Null when frame is null.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    [[nodiscard]] const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    // The picture's own size (the frame's rectangle, trimmed or not).
    [[nodiscard]] Size getOriginalSize() const;
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Null keeps the current picture.
    void setSpriteFrame(SpriteFrame* frame);

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    Scale9Sprite() = default;
    bool initWithFrame(SpriteFrame* frame, const Rect& capInsets);

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
