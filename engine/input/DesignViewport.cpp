/*
 * Computes the scale and placement of the design area in an output, and the two point mappings,
 * which undo each other with the same area and scale.
 */
#include "engine/input/DesignViewport.h"

#include <algorithm>

namespace engine {

DesignViewport DesignViewport::fit(Size output, Size design, ViewPolicy policy) {
    DesignViewport viewport;
    if (output.width <= 0 || output.height <= 0 || design.width <= 0 || design.height <= 0) {
        viewport.visibleSize = design;
        viewport.area = Rect(Vec2::ZERO, design);
        return viewport;
    }
    const float widthScale = output.width / design.width;
    if (policy == ViewPolicy::FixedWidth) {
        viewport.visibleSize = {design.width, output.height / widthScale};
        viewport.area = Rect(Vec2::ZERO, output);
        viewport.scale = widthScale;
        return viewport;
    }
    // The smaller ratio lets both sides fit. A 640x960 design in 1280x720 gets min(2, 0.75) =
    // 0.75, so the area is 480x720 with 400 units left at each side.
    viewport.scale = std::min(widthScale, output.height / design.height);
    const Size areaSize{design.width * viewport.scale, design.height * viewport.scale};
    viewport.visibleSize = design;
    viewport.area = Rect((output.width - areaSize.width) / 2, (output.height - areaSize.height) / 2,
                         areaSize.width, areaSize.height);
    return viewport;
}

Vec2 DesignViewport::toDesign(Vec2 outputPoint) const {
    // Subtracting from the area's bottom edge flips y: in that example, output (400, 720) is
    // design (0, 0).
    return {(outputPoint.x - area.origin.x) / scale,
            (area.origin.y + area.size.height - outputPoint.y) / scale};
}

Vec2 DesignViewport::toOutput(Vec2 designPoint) const {
    return {area.origin.x + designPoint.x * scale, area.origin.y + area.size.height - designPoint.y * scale};
}

}  // namespace engine
