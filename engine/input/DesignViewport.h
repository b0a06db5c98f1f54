#pragma once
// DesignViewport: where the design area lands in a window (or any output of
// a given size), and how points go back and forth between the two.
//
// The design width spans the output (fixed width): the visible design height
// follows the output's aspect ratio, taller than the design on a tall phone,
// shorter on a wide one. Under ViewPolicy::FixedWidthLetterboxed (the desktop
// window) an output wider than the design's shape instead shows the whole
// design area in the largest centred rectangle of the design's shape, with
// bars at the sides, so the layout never sees a shorter screen than its
// design because a window was made wide; taller outputs behave as under
// fixed width.
//
// A plain value, made by fit(); the Director uses it for the visible size and
// for the pointer, the renderer for drawing, so a design point maps to the
// same output point both ways. Output points have their origin at the top
// left with y down; design points at the bottom left with y up. A size that
// is not positive in both directions gives the identity: the design area at
// scale 1 from the origin.
#include "engine/base/Geometry.h"

namespace engine {

enum class ViewPolicy { FixedWidth, FixedWidthLetterboxed };

struct DesignViewport {
    // The design points the output shows: the full design width, and the
    // height the policy gives (letterboxed: the design height or more).
    Size visibleSize;
    // Where the visible area lands in the output, in output units.
    Rect area;
    // Output units per design point, the same along both axes.
    float scale = 1;

    [[nodiscard]] static DesignViewport fit(Size output, Size design, ViewPolicy policy);

    [[nodiscard]] Vec2 toDesign(Vec2 outputPoint) const;
    [[nodiscard]] Vec2 toOutput(Vec2 designPoint) const;
    // True when bars are left beside the area (the output is wider than the
    // design's shape); less than half a unit is rounding, not a bar.
    [[nodiscard]] bool hasBars() const { return area.origin.x >= 0.5f; }
};

}  // namespace engine
