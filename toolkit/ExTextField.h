#pragma once
// ExTextField: the engine's single-line text field with a blinking I-beam
// cursor after the text (the name input).
//
// The cursor is a drawing-node child (z-order 1000) drawn in the cursor
// colour, as tall as the font size plus 2 points. It is hidden until the
// cursor is enabled and the field is pressed; then it blinks (0.5 s shown,
// 0.5 s hidden) until the field loses the keyboard. Each frame, before
// drawing, the cursor moves to just after the text whenever the text's
// length has changed (or the cursor was rebuilt).
//
// Created autoreleased; owned by the tree once added. Main thread only.
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/TextField.h"

namespace engine {
class DrawNode;
}

class ExTextField : public engine::TextField {
public:
    static constexpr int kCursorZOrder = 1000;
    static constexpr int kBlinkActionTag = 0xB11C;
    static constexpr float kBlinkSeconds = 0.5f;
    // Space between the end of the text and the cursor.
    static constexpr float kCursorGap = 7;

    // A field in `fontName` at `fontSize` showing `placeholder` while empty;
    // null when no font at all can be opened.
    static ExTextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;

    // Sets the text size and rebuilds the cursor to match it.
    void setFontSize(int size);
    // Turns the cursor on or off; either way it is hidden and still until
    // the next press on the field.
    void setCursorEnable(bool enabled);
    [[nodiscard]] bool isCursorEnabled() const { return cursorEnabled_; }
    // Stores the three values and rebuilds the cursor; it is drawn in `color`.
    // The second colour and the number are kept for callers that ask.
    void setCursorColor(engine::Color4F color, engine::Color4F secondColor, float value);
    [[nodiscard]] const engine::Color4F& getCursorColor() const { return cursorColor_; }

    // Replaces the cursor with a new, hidden one for the current font size
    // and colour.
    void makeCursorNode();
    // Moves the cursor after the text when the text's length has changed.
    void updateCursorPos();

    // The cursor node (a child); null until made.
    [[nodiscard]] engine::DrawNode* getCursor() const { return cursor_; }

private:
    ExTextField() = default;
    void stopBlinking();

    int laidOutLength_ = -1;
    bool cursorEnabled_ = false;
    engine::Color4F cursorColor_{0, 0, 0, 1};
    engine::Color4F secondColor_{1, 1, 1, 1};
    float secondValue_ = 2.0f;
    engine::DrawNode* cursor_ = nullptr;
};
