// A letterboxed output wider or taller than the design's shape (the desktop
// window) shows the whole design area centred between bars, and nothing a
// scene draws beyond the design area lands in them.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderHarness.h"

using engine::Color4B;
using testing_support::colorNear;
using testing_support::describe;
using testing_support::Harness;
using testing_support::RenderHarness;
using namespace testing_support::colors;

namespace {

// 1334 design points span the 400 pixels: the area is 224.9 wide, centred.
constexpr int kWide = 600;
constexpr int kHigh = 400;
constexpr float kAreaLeft = (kWide - 750 * kHigh / 1334.0f) / 2;

TEST(Letterbox, AWideOutputShowsTheWholeDesignBetweenBarsThatStayClear) {
    Harness harness;
    RenderHarness render(harness, kWide, kHigh);
    engine::Director::getInstance()->setViewPolicy(engine::ViewPolicy::FixedWidthLetterboxed);
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(750, 1334));
    engine::Scene* scene = harness.runEmptyScene();
    // Everything reaches 200 design points past both sides of the design width,
    // by each of the renderer's paths: a filled layer, an upright picture
    // (a copy) and a turned one.
    scene->addChild(engine::LayerColor::create(kGreen, 1150, 600), 0);
    scene->getChildren().back()->setPosition(-200, 0);
    const std::string picture = RenderHarness::writeSolidPicture("red.png", 100, 100, kRed);
    auto* upright = engine::Sprite::create(picture);
    upright->setScale(4);
    upright->setPosition(750, 900);
    scene->addChild(upright);
    auto* turned = engine::Sprite::create(picture);
    turned->setScale(4);
    turned->setRotation(30);
    turned->setPosition(0, 900);
    scene->addChild(turned);
    render.draw();
    const engine::Image& image = render.image();
    ASSERT_EQ(image.width, kWide);

    struct Probe {
        const char* name;
        int x, y;  // output pixels, y down
        Color4B expected;
    };
    const int layerRow = kHigh - 100;  // design y 333: inside the green layer
    const int spriteRow = int(kHigh - 900 * kHigh / 1334.0f);
    const int left = int(kAreaLeft);
    const int right = int(kWide - kAreaLeft);
    const Probe probes[] = {
        {"layer inside the area", kWide / 2, layerRow, kGreen},
        {"layer just inside the left edge", left + 2, layerRow, kGreen},
        {"layer cut at the left bar", left - 3, layerRow, kBlack},
        {"layer cut at the right bar", right + 3, layerRow, kBlack},
        {"upright picture inside the right edge", right - 3, spriteRow, kRed},
        {"upright picture cut at the right bar", right + 3, spriteRow, kBlack},
        {"turned picture inside the left edge", left + 3, spriteRow, kRed},
        {"turned picture cut at the left bar", left - 3, spriteRow, kBlack},
        {"far left of the bar", 0, spriteRow, kBlack},
    };
    for (const Probe& p : probes) {
        const Color4B seen = image.at(p.x, p.y);
        EXPECT_TRUE(colorNear(seen, p.expected)) << p.name << ": " << describe(seen);
    }
    // The harness reads design points through the same rectangle.
    EXPECT_TRUE(colorNear(render.pixelAt({5, 333}), kGreen));
    EXPECT_TRUE(colorNear(render.pixelAt({745, 333}), kGreen));
}

// 375 pixels span the design width at half size: 667 rows, 141.5 above and below.
TEST(Letterbox, ATallOutputShowsTheWholeDesignBetweenBarsAboveAndBelow) {
    constexpr int kNarrow = 375;
    constexpr int kTall = 950;
    Harness harness;
    RenderHarness render(harness, kNarrow, kTall);
    engine::Director::getInstance()->setViewPolicy(engine::ViewPolicy::FixedWidthLetterboxed);
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(750, 1334));
    engine::Scene* scene = harness.runEmptyScene();
    // A layer reaching 300 design points past the design's top and bottom.
    scene->addChild(engine::LayerColor::create(kGreen, 750, 1934), 0);
    scene->getChildren().back()->setPosition(0, -300);
    render.draw();
    const engine::Image& image = render.image();
    ASSERT_EQ(image.height, kTall);
    struct Probe {
        const char* name;
        int y;  // output rows, y down
        Color4B expected;
    };
    const Probe probes[] = {
        {"the top bar", 10, kBlack},
        {"just above the area", 139, kBlack},
        {"the area's top row", 144, kGreen},
        {"the middle", kTall / 2, kGreen},
        {"the area's bottom row", 806, kGreen},
        {"just below the area", 811, kBlack},
        {"the bottom bar", kTall - 10, kBlack},
    };
    for (const Probe& p : probes) {
        const Color4B seen = image.at(kNarrow / 2, p.y);
        EXPECT_TRUE(colorNear(seen, p.expected)) << p.name << ": " << describe(seen);
    }
    EXPECT_TRUE(colorNear(render.pixelAt({375, 4}), kGreen));
    EXPECT_TRUE(colorNear(render.pixelAt({375, 1330}), kGreen));
}

}  // namespace
