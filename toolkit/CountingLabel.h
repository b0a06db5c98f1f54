#pragma once
// CountingLabel: a whole number drawn with digit pictures, right-aligned in
// an area, that can count smoothly up to a new value (the score meter).
//
// The digit pictures are the frames "0.png" to "9.png" and "none.png" (a
// blank) of a sprite sheet. Each digit position is a sprite child, tagged 1
// (ones) up to the digit count (highest position); positions above the
// number's own length are blank, so there are no leading zeros. A number with
// more digits than positions shows its lowest ones.
//
// Created autoreleased; owned by the tree once added. A running count is an
// engine schedule on the label: it stops by itself at the target and goes
// with the label. Main thread only.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class CountingLabel : public engine::Node {
public:
    // Seconds between two counting steps.
    static constexpr float kStepInterval = 0.05f;

    // A label of `digits` positions filling 90 % of `area` (in the parent's
    // space) from its right edge, placed at the area's centre. Null when
    // digits is below 1. A sheet that cannot be loaded (or lacks a frame)
    // gives blank positions; the label still counts.
    static CountingLabel* create(engine::Rect area, int digits, std::string spriteSheet);

    // Without animate, draws value at once (a running count stops). With
    // animate, counts towards value from what is shown, one step every
    // kStepInterval seconds.
    void setValue(int value, bool animate);
    // The length of value's decimal form, a minus sign included.
    [[nodiscard]] static int getDigit(int value);
    // One counting step: closes a tenth of the remaining distance (at least
    // 1); once the target is reached (or is below what is shown) draws the
    // target and stops.
    void updateLabel(float dt);

    [[nodiscard]] int getShownValue() const { return shownValue_; }
    [[nodiscard]] int getTargetValue() const { return targetValue_; }
    [[nodiscard]] int getDigitCount() const { return digitCount_; }
    [[nodiscard]] float getDigitScale() const { return digitScale_; }
    [[nodiscard]] const engine::Rect& getArea() const { return area_; }
    [[nodiscard]] bool isCounting() const;

private:
    CountingLabel() = default;
    bool initWithArea(engine::Rect area, int digits, const std::string& spriteSheet);
    void drawValue(int value);

    engine::Rect area_;
    int shownValue_ = 0;
    int targetValue_ = 0;
    int digitCount_ = 0;
    float digitScale_ = 1;
};
