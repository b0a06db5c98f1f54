#pragma once
// DesignViewport: where the design area lands in a window (or any output of
// a given size), and how points go back and forth between the two.
//
// The design width spans the output (fixed width): the visible design height
// follows the output's aspect ratio, taller than the design on a tall phone,
// shorter on a wide one. Under ViewPolicy::FixedWidthLetterboxed (the desktop
// window) every output instead shows exactly the design area in the largest
// centred rectangle of the design's shape: bars at the sides when it is
// wider than that shape, above and below when it is taller. So a window made
// wide or tall never shows a layout for another screen than the design's;
// only a platform's own screen (fixed width) does.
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
    // height the policy gives (letterboxed: the design height).
    Size visibleSize;
    // Where the visible area lands in the output, in output units.
    Rect area;
    // Output units per design point, the same along both axes.
    float scale = 1;

    [[nodiscard]] static DesignViewport fit(Size output, Size design, ViewPolicy policy);

    [[nodiscard]] Vec2 toDesign(Vec2 outputPoint) const;
    [[nodiscard]] Vec2 toOutput(Vec2 designPoint) const;
    // True when bars are left beside or above and below the area (the output
    // is not of the design's shape); less than half a unit is rounding, not a
    // bar.
    [[nodiscard]] bool hasBars() const { return area.origin.x >= 0.5f || area.origin.y >= 0.5f; }
};

}  // namespace engine
