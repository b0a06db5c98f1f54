#pragma once
// DesignViewport: where the design area lands in a window (or any output of
// a given size), and how points go back and forth between the two.
//
// The design width always spans the output when the output is at least as
// tall as the design's shape: the visible design height then grows with the
// output's aspect ratio (a tall phone shows more above and below). An output
// wider than the design's shape would leave less than the design height
// visible, so instead the whole design area is shown in the largest centred
// rectangle of the design's shape, with bars at the sides: the layout never
// sees a shorter screen than its design because a desktop window is wide.
//
// A plain value, made by fit(); the Director uses it for the visible size and
// for the pointer, the renderer for drawing, so a design point maps to the
// same output point both ways. Output points have their origin at the top
// left with y down; design points at the bottom left with y up. A size that
// is not positive in both directions gives the identity: the design area at
// scale 1 from the origin.
#include "engine/base/Geometry.h"

namespace engine {

struct DesignViewport {
    // The design points the output shows: the full design width, and the
    // design height or more.
    Size visibleSize;
    // Where the visible area lands in the output, in output units.
    Rect area;
    // Output units per design point, the same along both axes.
    float scale = 1;

    [[nodiscard]] static DesignViewport fit(Size output, Size design);

    [[nodiscard]] Vec2 toDesign(Vec2 outputPoint) const;
    [[nodiscard]] Vec2 toOutput(Vec2 designPoint) const;
    // True when bars are left beside the area (the output is wider than the
    // design's shape); less than half a unit is rounding, not a bar.
    [[nodiscard]] bool hasBars() const { return area.origin.x >= 0.5f; }
};

}  // namespace engine
