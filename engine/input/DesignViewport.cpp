/*
 * Fits the design area into an output by width, or by height with side bars, and converts points
 * both ways with the same area and scale.
 */
#include "engine/input/DesignViewport.h"

namespace engine {

DesignViewport DesignViewport::fit(Size output, Size design, ViewPolicy policy) {
    DesignViewport viewport;
    if (output.width <= 0 || output.height <= 0 || design.width <= 0 || design.height <= 0) {
        viewport.visibleSize = design;
        viewport.area = Rect(Vec2::ZERO, design);
        return viewport;
    }
    const float widthScale = output.width / design.width;
    const float visibleHeight = output.height / widthScale;
    if (policy == ViewPolicy::FixedWidth || visibleHeight >= design.height) {
        viewport.visibleSize = {design.width, visibleHeight};
        viewport.area = Rect(Vec2::ZERO, output);
        viewport.scale = widthScale;
        return viewport;
    }
    // Reached for a 1000 by 1000 output and a 400 by 800 design: width scale 2.5 shows only 400
    // design units of height, so scale becomes 1.25 and the 500 wide area starts at x 250.
    viewport.scale = output.height / design.height;
    const float areaWidth = design.width * viewport.scale;
    viewport.visibleSize = design;
    viewport.area = Rect((output.width - areaWidth) / 2, 0, areaWidth, output.height);
    return viewport;
}

// Subtracting from the area's bottom edge flips y, which grows downwards in the output.
Vec2 DesignViewport::toDesign(Vec2 outputPoint) const {
    return {(outputPoint.x - area.origin.x) / scale,
            (area.origin.y + area.size.height - outputPoint.y) / scale};
}

Vec2 DesignViewport::toOutput(Vec2 designPoint) const {
    return {area.origin.x + designPoint.x * scale, area.origin.y + area.size.height - designPoint.y * scale};
}

}  // namespace engine
