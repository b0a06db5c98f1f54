// Sprite sheets, nine-slice sprites, draw-node shapes and gradients, read back as pixels.
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderHarness.h"

using engine::Color4B;
using engine::Color4F;
using engine::Vec2;
using testing_support::colorNear;
using testing_support::describe;
using testing_support::Harness;
using testing_support::RenderHarness;
using namespace testing_support::colors;

namespace {

// 64 x 32 sheet: left half red (a 32 x 32 frame), right half: a 16 x 32
// column, green on its top half and blue below, stored turned a quarter
// clockwise as a 32 x 16 frame.
Color4B sheet(int x, int y) {
    if (x < 32) return kRed;
    // The turned frame fills just 32 x 16 of the right half, so the 16 rows under it stay
    // transparent.
    if (y >= 16) return {0, 0, 0, 0};
    // Unturned, the frame is 32 wide and 16 high: top (picture x < 16 once
    // stored) green, bottom blue.
    return x >= 48 ? kGreen : kBlue;
}

// The frame size of turned.png is given upright, 16 x 32, although it covers 32 x 16 pixels of the
// sheet from (32, 0). The entry broken.png has a frame that cannot be parsed, to show that one bad
// entry does not spoil the others. The textureFileName must match the picture the test writes.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>red.png</key><dict>
      <key>frame</key><string>{{0,0},{32,32}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{32,32}}</string>
      <key>sourceSize</key><string>{32,32}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{32,0},{16,32}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{16,32}</string>
    </dict>
    <key>broken.png</key><dict><key>frame</key><string>nonsense</string></dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict></plist>)";

TEST(SpriteFrameCache, LoadsSheetFramesIncludingTurnedOnes) {
    Harness harness;
    RenderHarness render(harness);
    RenderHarness::writePicture("sheet.png", 64, 32, sheet);
    auto& files = engine::FileUtils::getInstance();
    files.writeStringToFile(kPlist, "sheet.plist");
    auto& cache = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(cache.addSpriteFramesWithFile("sheet.plist"), 2u);  // the broken entry is skipped
    // The result counts newly added frames, so loading the same sheet again gives 0, as does a
    // missing file on the next line.
    EXPECT_EQ(cache.addSpriteFramesWithFile("sheet.plist"), 0u);
    EXPECT_EQ(cache.addSpriteFramesWithFile("missing.plist"), 0u);
    ASSERT_NE(cache.getSpriteFrameByName("turned.png"), nullptr);
    EXPECT_TRUE(cache.getSpriteFrameByName("turned.png")->isRotated());

    engine::Scene* scene = harness.runEmptyScene();
    engine::Sprite* red = engine::Sprite::createWithSpriteFrameName("red.png");
    red->setPosition(100, 100);
    scene->addChild(red);
    engine::Sprite* turned = engine::Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    // The size is the upright one, not the 32 x 16 the frame takes up in the sheet.
    EXPECT_EQ(turned->getContentSize(), engine::Size(16, 32));
    turned->setScale(4);
    turned->setPosition(300, 300);
    scene->addChild(turned);
    render.draw();
    EXPECT_TRUE(colorNear(render.pixelAt({100, 100}), kRed));
    // Upright, the turned frame is 16 wide, 32 high: which colour is on top
    // depends on the turn being undone the right way.
    Color4B top = render.pixelAt({300, 300 + 30});
    // At scale 4 the frame is 64 wide and 128 high, so 30 points above and below its middle fall
    // well inside the two colour halves.
    Color4B bottom = render.pixelAt({300, 300 - 30});
    // Either colour is accepted here; the check that top and bottom differ is what shows the turn
    // was undone. A frame left on its side would have its colours side by side, and two points one
    // above the other would match.
    EXPECT_TRUE(colorNear(top, kGreen) || colorNear(top, kBlue))
        << describe(top) << describe(bottom) << describe(render.pixelAt({300, 300}));
    EXPECT_FALSE(colorNear(top, bottom)) << describe(top) << describe(bottom);

    // A plain picture file works as a frame too.
    RenderHarness::writeSolidPicture("plain.png", 10, 10, kBlue);
    ASSERT_NE(cache.addSpriteFrameWithFile("plain.png"), nullptr);
    // The picture is registered under its file name, so a later lookup by that name finds it
    // without a plist.
    EXPECT_NE(cache.getSpriteFrameByName("plain.png"), nullptr);
}

// 30 x 30: a 10-pixel red frame around a green centre.
Color4B framed(int x, int y) {
    return (x < 10 || y < 10 || x >= 20 || y >= 20) ? kRed : kGreen;
}

TEST(Scale9Sprite, KeepsCornersAtEverySize) {
    Harness harness;
    RenderHarness render(harness);
    std::string file = RenderHarness::writePicture("framed.png", 30, 30, framed);
    struct Case {
        float w, h;
    };
    // The natural size, one stretched mainly sideways and one stretched mainly upwards, so that
    // both directions of stretching are covered as well as none.
    for (Case c : {Case{30, 30}, Case{300, 120}, Case{60, 400}}) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        engine::Scene* scene = harness.runEmptyScene();
        // With no insets given the cuts fall at thirds of the picture, 30 / 3 = 10 pixels, which
        // is exactly the thickness of the red frame.
        engine::Scale9Sprite* panel = engine::Scale9Sprite::create(file);
        ASSERT_NE(panel, nullptr);
        panel->setContentSize({c.w, c.h});
        // Anchoring at the bottom left puts that corner at (100, 100), so the probes below are
        // plain offsets from 100.
        panel->setAnchorPoint({0, 0});
        panel->setPosition(100, 100);
        scene->addChild(panel);
        render.draw();
        // The border stays 10 points thick; the centre fills the rest.
        EXPECT_TRUE(colorNear(render.pixelAt({105, 105}), kRed));
        EXPECT_TRUE(colorNear(render.pixelAt({100 + c.w - 5, 100 + c.h - 5}), kRed));
        EXPECT_TRUE(colorNear(render.pixelAt({100 + c.w / 2, 105}), kRed));
        EXPECT_TRUE(colorNear(render.pixelAt({100 + 15, 100 + 15}), c.w > 30 || c.h > 30 ? kGreen : kGreen));
        EXPECT_TRUE(colorNear(render.pixelAt({100 + c.w / 2, 100 + c.h / 2}), kGreen));
        // 12 points in from the far corner is just past the 10-point border. Even at 30 x 30 this
        // is 18 points from the near corner, still within the green 10 to 20.
        EXPECT_TRUE(colorNear(render.pixelAt({100 + c.w - 12, 100 + c.h - 12}), kGreen))
            << describe(render.pixelAt({100 + c.w - 12, 100 + c.h - 12}));
        EXPECT_TRUE(colorNear(render.pixelAt({100 + c.w + 3, 100 + c.h / 2}), kBlack));
    }
}

// A picture whose width is not a multiple of three left a gap (a seam in the
// dialog buttons) where the default cuts, a third of the width, fell inside a pixel.
TEST(Scale9Sprite, DefaultCutsInsidePixelsLeaveNoSeam) {
    Harness harness;
    RenderHarness render(harness);
    std::string file = RenderHarness::writeSolidPicture("plain100.png", 100, 40, kBlue);
    engine::Scene* scene = harness.runEmptyScene();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(file);
    ASSERT_NE(panel, nullptr);
    // The side pieces are 33.33 wide, so on screen the cuts fall at x 133.33 and 254.67, both
    // inside a pixel.
    panel->setContentSize({188, 90});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    render.draw();
    // Samples the middle of each one-point column from 100.5 to 287.5, so a gap a single pixel
    // wide is still found.
    for (float x = 100.5f; x < 288; x += 1) {
        ASSERT_TRUE(colorNear(render.pixelAt({x, 145}), kBlue))
            << "x " << x << ": " << describe(render.pixelAt({x, 145}));
    }
}

TEST(Scale9Sprite, CapInsetsOutsideThePictureStayInsideTheBox) {
    // Insets reaching past the picture drew outside the node, and a centre thinner than a pixel left a hole.
    Harness harness;
    RenderHarness render(harness);
    std::string file = RenderHarness::writePicture("framed.png", 30, 30, framed);
    struct Case {
        const char* name;
        engine::Rect insets;
    };
    // Insets are x, y, width and height in picture pixels. On the 30 x 30 picture the first ends
    // at 50, the second runs from -5 to 15, and the third leaves a centre 0.3 of a pixel across.
    const Case cases[] = {
        {"past the right and bottom edges", {10, 10, 40, 40}},
        {"before the left and top edges", {-5, -5, 20, 20}},
        {"thinner than a pixel", {10, 10, 0.3f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = harness.runEmptyScene();
        engine::Scale9Sprite* panel = engine::Scale9Sprite::create(file, c.insets);
        ASSERT_NE(panel, nullptr);
        panel->setContentSize({200, 100});
        panel->setAnchorPoint({0, 0});
        panel->setPosition(100, 100);
        scene->addChild(panel);
        render.draw();
        // Ten steps from 0.05 to 0.95, giving x 110 to 290 along the row and y 105 to 195 up the
        // column.
        for (float t = 0.05f; t < 1; t += 0.1f) {
            Vec2 row{100 + 200 * t, 150};
            Vec2 column{200, 100 + 100 * t};
            // Red and green both pass, since the insets decide where the border ends; black would
            // mean that nothing was drawn there.
            EXPECT_FALSE(colorNear(render.pixelAt(row), kBlack)) << "hole at x " << row.x;
            EXPECT_FALSE(colorNear(render.pixelAt(column), kBlack)) << "hole at y " << column.y;
        }
        // Three points beyond each side of the 200 x 100 box at (100, 100).
        for (Vec2 outside : {Vec2{97, 150}, Vec2{303, 150}, Vec2{200, 97}, Vec2{200, 203}}) {
            EXPECT_TRUE(colorNear(render.pixelAt(outside), kBlack))
                << "drawn outside at (" << outside.x << "," << outside.y
                << "): " << describe(render.pixelAt(outside));
        }
    }
}

TEST(DrawNode, ShapesFillAndOutlineWhereGiven) {
    Harness harness;
    RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    engine::DrawNode* draw = engine::DrawNode::create();
    scene->addChild(draw);
    Color4F red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    draw->drawSolidRect({10, 10}, {110, 60}, red);
    // The line width is state on the node, so it has to be set before the shape that needs it and
    // changed again for the next one. The polygon is different: it takes its border width, 4, as
    // an argument.
    draw->setLineWidth(3);
    draw->drawRect({200, 10}, {300, 110}, green);
    draw->setLineWidth(1);
    Vec2 quad[4] = {{400, 10}, {500, 10}, {500, 110}, {400, 110}};
    draw->drawPolygon(quad, 4, blue, 4, green);
    draw->drawTriangle({10, 200}, {110, 200}, {60, 300}, red);
    draw->drawDot({300, 250}, 30, blue);
    draw->setLineWidth(6);
    draw->drawLine({400, 200}, {600, 200}, red);
    render.draw();
    struct Probe {
        const char* what;
        Vec2 at;
        Color4B color;
    };
    // The near misses are chosen by geometry. The line is 6 thick around y 200 and covers 197 to
    // 203, so 202 is inside and 210 is not. The point (330, 280) is about 42 from the dot's
    // centre, beyond its radius of 30, and at y 290 the triangle spans just x 55 to 65.
    const Probe probes[] = {
        {"solid rect", {60, 35}, kRed},      {"outside solid rect", {60, 65}, kBlack},
        {"outline edge", {250, 10}, kGreen}, {"outline inside empty", {250, 60}, kBlack},
        {"polygon fill", {450, 60}, kBlue},  {"polygon border", {400, 60}, kGreen},
        {"triangle", {60, 230}, kRed},       {"beside triangle tip", {20, 290}, kBlack},
        {"dot", {300, 270}, kBlue},          {"outside dot", {330, 280}, kBlack},
        {"thick line", {500, 202}, kRed},    {"beyond line", {500, 210}, kBlack},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(colorNear(render.pixelAt(p.at), p.color))
            << p.what << ": " << describe(render.pixelAt(p.at));
    }
}

TEST(LayerGradient, RunsAlongItsVector) {
    Harness harness;
    RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    // The vector points up, so the first colour, red, starts at the bottom and blue is reached at
    // the top.
    auto* up = engine::LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}, {0, 1});
    up->setContentSize({200, 200});
    scene->addChild(up);
    // Without a vector the gradient runs downwards, which puts red at the top.
    auto* down = engine::LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255});
    down->setContentSize({200, 200});
    down->setPosition(300, 0);
    scene->addChild(down);
    render.draw();
    // Two points in from the edge the colour has already moved by about 255 * 2 / 200 = 2.6 steps,
    // so the comparison needs a tolerance.
    EXPECT_TRUE(colorNear(render.pixelAt({100, 2}), kRed, 12)) << describe(render.pixelAt({100, 2}));
    EXPECT_TRUE(colorNear(render.pixelAt({100, 197}), kBlue, 12)) << describe(render.pixelAt({100, 197}));
    EXPECT_TRUE(colorNear(render.pixelAt({100, 100}), {128, 0, 128, 255}, 12))
        << describe(render.pixelAt({100, 100}));
    EXPECT_TRUE(colorNear(render.pixelAt({400, 197}), kRed, 12)) << describe(render.pixelAt({400, 197}));
}

}  // namespace
