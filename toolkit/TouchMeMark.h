#pragma once
// TouchMeMark: the tutorial's pointer at the spot to tap - a finger that
// bobs up and down on the left and a mark that blinks on the right, `width`
// points apart, around the node's position.
//
// Pictures: "res/Stage/Etc/tuto_finger.png" and "res/Stage/Etc/tuto_mark.png";
// a picture that cannot be loaded leaves that half out (its pointer null),
// the rest still works. Created autoreleased; owned by the tree once added.
// Main thread only.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class TouchMeMark : public engine::Node {
public:
    static constexpr const char* kImageFolder = "res/Stage/Etc/";
    // How far the finger bobs, and how long each half of the bob takes.
    static constexpr float kBobHeight = 30;
    static constexpr float kBobSeconds = 0.4f;
    // How long the mark stays shown, then hidden.
    static constexpr float kBlinkSeconds = 0.6f;

    // Null when the node cannot be made.
    static TouchMeMark* create(engine::Vec2 position, float width);
    // Finger at x = -width / 2 (its bottom-right corner), mark at +width / 2
    // (its bottom-left corner).
    void setWidth(float width);

    // The two halves; null when their picture is missing. Owned as children.
    engine::Sprite* finger = nullptr;
    engine::Sprite* mark = nullptr;

private:
    TouchMeMark() = default;
    bool initWithPosition(engine::Vec2 position, float width);
};
