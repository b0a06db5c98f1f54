// Where the design area lands in outputs of every shape under both view
// policies, and that a design point maps out and back through the same rectangle.
#include <gtest/gtest.h>

#include "engine/input/DesignViewport.h"

namespace {

using engine::DesignViewport;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ViewPolicy;
constexpr ViewPolicy kFixed = ViewPolicy::FixedWidth;
constexpr ViewPolicy kBoxed = ViewPolicy::FixedWidthLetterboxed;

// A phone-shaped area, width first, in design units. Every case is fitted against it.
constexpr Size kDesign{750, 1334};

// One output and what fitting the design into it must give. The visible size is in design units,
// while the area is in output units with y pointing down.
struct Case {
    const char* name;
    ViewPolicy policy;
    Size output;
    Size visible;
    Rect area;
    bool bars;
};

// 1000 / 1334 of 750 is 562.22 wide; half of what is left over is the bar.
constexpr float kWideArea = 750 * 1000 / 1334.0f;
// 300 / 750 of 1334 is 533.6 high.
constexpr float kTallArea = 1334 * 300 / 750.0f;

// The boxed policy takes the smaller of the two scales and centres the area: the 1334 square keeps
// scale 1, and (1334 - 750) / 2 = 292 is each bar. The fixed width policy takes its scale from the
// width alone and lets the visible height vary: 300 / 750 = 0.4, and 900 / 0.4 = 2250 design units
// are seen.
const Case kCases[] = {
    {"the phone's own shape", kBoxed, {375, 667}, {750, 1334}, {0, 0, 375, 667}, false},
    {"the design size itself", kBoxed, {750, 1334}, {750, 1334}, {0, 0, 750, 1334}, false},
    {"taller than the phone: whole design between bars above and below",
     kBoxed,
     {300, 900},
     {750, 1334},
     {0, (900 - kTallArea) / 2, 300, kTallArea},
     true},
    {"the tall desktop window", kBoxed, {375, 950}, {750, 1334}, {0, (950 - 667) / 2.0f, 375, 667}, true},
    {"wider than the phone: whole design between bars",
     kBoxed,
     {1500, 1000},
     {750, 1334},
     {(1500 - kWideArea) / 2, 0, kWideArea, 1000},
     true},
    {"square", kBoxed, {1334, 1334}, {750, 1334}, {292, 0, 750, 1334}, true},
    {"landscape desktop",
     kBoxed,
     {1920, 1080},
     {750, 1334},
     {(1920 - 750 * 1080 / 1334.0f) / 2, 0, 750 * 1080 / 1334.0f, 1080},
     true},
    {"an empty output gives the identity", kBoxed, {0, 0}, {750, 1334}, {0, 0, 750, 1334}, false},
    {"fixed width, taller: a tall screen, no bars", kFixed, {300, 900}, {750, 2250}, {0, 0, 300, 900}, false},
    {"fixed width, wider: a short screen, no bars",
     kFixed,
     {1500, 1000},
     {750, 500},
     {0, 0, 1500, 1000},
     false},
};

TEST(DesignViewport, FitsEveryOutputShapeAsTheTableSays) {
    for (const Case& c : kCases) {
        const DesignViewport v = DesignViewport::fit(c.output, kDesign, c.policy);
        // The expected values are computed in float and partly rounded, so they are compared
        // within a hundredth of a unit.
        EXPECT_NEAR(v.visibleSize.width, c.visible.width, 0.01) << c.name;
        EXPECT_NEAR(v.visibleSize.height, c.visible.height, 0.01) << c.name;
        EXPECT_NEAR(v.area.origin.x, c.area.origin.x, 0.01) << c.name;
        EXPECT_NEAR(v.area.origin.y, c.area.origin.y, 0.01) << c.name;
        EXPECT_NEAR(v.area.size.width, c.area.size.width, 0.01) << c.name;
        EXPECT_NEAR(v.area.size.height, c.area.size.height, 0.01) << c.name;
        // One scale for both axes: the picture is never stretched.
        EXPECT_NEAR(v.area.size.width / v.scale, v.visibleSize.width, 0.01) << c.name;
        EXPECT_NEAR(v.area.size.height / v.scale, v.visibleSize.height, 0.01) << c.name;
        EXPECT_EQ(v.hasBars(), c.bars) << c.name;
    }
}

// Maps the two opposite corners and the centre out, checks where they land, then maps the result
// back and expects the starting point.
TEST(DesignViewport, DesignPointsGoOutAndComeBackThroughTheSameRectangle) {
    for (const Case& c : kCases) {
        const DesignViewport v = DesignViewport::fit(c.output, kDesign, c.policy);
        // The corners come from the visible size, not from the design size. Under fixed width the
        // top edge isn't at 1334 but at 2250 for the 300 x 900 output.
        const Size seen = v.visibleSize;
        struct Corner {
            Vec2 design;
            Vec2 output;
        };
        // Design y points up, output y down: bottom left lands at the area's bottom left.
        const Corner corners[] = {
            {{0, 0}, {v.area.getMinX(), v.area.getMaxY()}},
            {{seen.width, seen.height}, {v.area.getMaxX(), v.area.getMinY()}},
            {{seen.width / 2, seen.height / 2}, {v.area.getMidX(), v.area.getMidY()}},
        };
        for (const Corner& corner : corners) {
            const Vec2 out = v.toOutput(corner.design);
            EXPECT_NEAR(out.x, corner.output.x, 0.01) << c.name;
            EXPECT_NEAR(out.y, corner.output.y, 0.01) << c.name;
            // Maps back the computed point, not the expected one, so this checks that the two
            // directions undo each other.
            const Vec2 back = v.toDesign(out);
            EXPECT_NEAR(back.x, corner.design.x, 0.01) << c.name;
            EXPECT_NEAR(back.y, corner.design.y, 0.01) << c.name;
        }
    }
}

// Points in a bar aren't clamped to the nearest edge; they keep coordinates outside the design, by
// which a caller can tell them from points inside it.
TEST(DesignViewport, APointInABarLiesOutsideTheDesignArea) {
    const DesignViewport wide = DesignViewport::fit({1500, 1000}, kDesign, kBoxed);
    // The area starts at x = 468.9 with a scale of 0.75, so x = 10 maps to about -612, and 1490 in
    // the other bar to about 1362.
    EXPECT_LT(wide.toDesign({10, 500}).x, 0);
    EXPECT_GT(wide.toDesign({1490, 500}).x, 750);
    const DesignViewport tall = DesignViewport::fit({375, 950}, kDesign, kBoxed);
    // The area covers y from 141.5 to 808.5 at scale 0.5. Output y = 10 lies above it and maps to
    // (808.5 - 10) / 0.5 = 1597; y = 940 lies below it and maps to -263.
    EXPECT_GT(tall.toDesign({187, 10}).y, 1334);
    EXPECT_LT(tall.toDesign({187, 940}).y, 0);
}

}  // namespace
