// Sprites land where the node maths puts them, on both drawing paths, and
// drawing order survives batching and global z-order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "backend/SdlRenderer.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/RenderHarness.h"

using engine::Color4B;
using engine::Node;
using engine::SdlRenderer;
using engine::Sprite;
using engine::Vec2;
using testing_support::colorNear;
using testing_support::describe;
using testing_support::Harness;
using testing_support::RenderHarness;
using namespace testing_support::colors;

namespace {

// 64 x 64: top left red, top right green, bottom left blue, bottom right yellow.
Color4B quadrants(int x, int y) {
    // Picture rows run down, so y below 32 is the top half. Texel 32 already belongs to the right
    // or bottom half.
    if (y < 32) return x < 32 ? kRed : kGreen;
    return x < 32 ? kBlue : kYellow;
}

// The parent's turn and scale act on top of the sprite's own, so a row can combine the two into
// shapes that neither gives alone.
struct Placement {
    const char* name;
    float parentRotation;
    float parentScaleX;
    float parentScaleY;
    float rotation;
    float scaleX;
    float scaleY;
    bool flippedX;
    bool flippedY;
};

// In the last row the parent scales x by 3 and y by 1 around a sprite turned by 45 degrees. That
// makes a slanted shape which no single rotation and scale can describe, so the drawing has to
// carry both sides of the quad separately.
const Placement kPlacements[] = {
    {"upright", 0, 1, 1, 0, 1, 1, false, false},
    {"scaled", 0, 1, 1, 0, 3, 2, false, false},
    {"rotated", 0, 1, 1, 30, 2, 2, false, false},
    {"mirrored by scale", 0, 1, 1, 0, -2, 2, false, false},
    {"flipped x", 0, 1, 1, 0, 2, 2, true, false},
    {"flipped y and rotated", 0, 1, 1, 120, 2, 2, false, true},
    {"rotated in rotated parent", 45, 1.5f, 1.5f, -20, 2, -2, false, false},
    {"skewed by parent", 30, 3, 1, 45, 1, 1, false, false},
};

// Local points at the centres of the four quadrants and the colour each shows
// once flips are applied.
struct Probe {
    // In the sprite's own units, with y running up from its bottom edge, unlike the picture's
    // rows.
    Vec2 local;
    Color4B color;
};

// A flip changes which part of the picture shows at a local point, not where the point is.
// Unflipped, (16, 48) reads texel (16, 16), which is red. Flipped in x it reads (48, 16), which is
// green. Flipped in y the two reversals of y cancel, so it reads (16, 48), which is blue.
std::vector<Probe> probesFor(bool flippedX, bool flippedY) {
    std::vector<Probe> probes;
    for (float lx : {16.0f, 48.0f}) {
        for (float ly : {16.0f, 48.0f}) {
            float px = flippedX ? 64 - lx : lx;
            float py = flippedY ? ly : 64 - ly;  // picture rows run down
            probes.push_back({{lx, ly}, quadrants(int(px), int(py))});
        }
    }
    return probes;
}

// The parameter is the renderer's way of drawing quads. Tests of this suite run once for each path
// listed in the instantiation below.
class SpriteTransforms : public ::testing::TestWithParam<SdlRenderer::QuadPath> {};

TEST_P(SpriteTransforms, LandWhereTheNodeMathsSays) {
    Harness harness;
    RenderHarness render(harness);
    // Must be set before drawing, as it decides how the sprites of the following frames are sent
    // out.
    render.renderer().setQuadPath(GetParam());
    std::string file = RenderHarness::writePicture("quadrants.png", 64, 64, quadrants);
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        engine::Scene* scene = harness.runEmptyScene();
        Node* parent = Node::create();
        // The middle of the 750 x 1334 screen, which leaves room on all sides for the enlarged and
        // turned sprites.
        parent->setPosition(375, 667);
        parent->setRotation(p.parentRotation);
        parent->setScale(p.parentScaleX, p.parentScaleY);
        scene->addChild(parent);
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        // Being off the parent's origin, the sprite is also moved by the parent's turn and scale,
        // so a wrong order of the two transforms would shift it.
        sprite->setPosition(20, -10);
        sprite->setRotation(p.rotation);
        sprite->setScale(p.scaleX, p.scaleY);
        sprite->setFlippedX(p.flippedX);
        sprite->setFlippedY(p.flippedY);
        parent->addChild(sprite);
        render.draw();
        for (const Probe& probe : probesFor(p.flippedX, p.flippedY)) {
            // The expected place comes from the node's own conversion and not from numbers worked
            // out by hand. The test thus ties the drawing to the same maths that the rest of the
            // scene code uses.
            Vec2 at = sprite->convertToWorldSpace(probe.local);
            Color4B got = render.pixelAt(at);
            // The probes are 16 texels from the nearest colour edge, so smoothing along the edges
            // does not reach them. The wide tolerance of 40 still tells the four colours apart.
            EXPECT_TRUE(colorNear(got, probe.color, 40))
                << "local (" << probe.local.x << "," << probe.local.y << ") at (" << at.x << "," << at.y
                << ") is " << describe(got);
        }
        // Just outside the picture's corner stays clear.
        Vec2 outside = sprite->convertToWorldSpace({-6, -6});
        // Six units out from the lower left corner there is only the black clear. A sprite drawn
        // too large or shifted that way would show here.
        EXPECT_TRUE(colorNear(render.pixelAt(outside), {0, 0, 0, 255})) << describe(render.pixelAt(outside));
    }
}

// The 32 x 48 quadrant picture stored a quarter turn clockwise at (8, 4) of a
// magenta 64 x 64 sheet, as texture packers store turned frames.
constexpr int kTurnedW = 32;
// These are the upright sizes. On the sheet the frame takes 48 columns and 32 rows, which is why
// the bounds check in turnedSheet compares x with the height and y with the width.
constexpr int kTurnedH = 48;
// Works backwards from a sheet texel to the upright picture: the sheet row gives the picture's x,
// and the sheet column, counted from the far end, gives its y. Sheet texel (55, 4) has sx 47 and
// sy 0, so it shows picture texel (0, 0), red. Sheet texel (8, 4) shows (0, 47), blue. The top
// left corner has thus moved to the top right, a clockwise quarter turn.
Color4B turnedSheet(int x, int y) {
    int sx = x - 8;
    int sy = y - 4;
    // Magenta is none of the four expected colours, so a sample taken from outside the frame is
    // noticed.
    if (sx < 0 || sy < 0 || sx >= kTurnedH || sy >= kTurnedW) return {255, 0, 255, 255};
    int px = sy;
    int py = kTurnedH - 1 - sx;
    if (py < kTurnedH / 2) return px < kTurnedW / 2 ? kRed : kGreen;
    return px < kTurnedW / 2 ? kBlue : kYellow;
}

TEST_P(SpriteTransforms, TurnedSheetFramesAreNotMirroredAlongTheirDiagonal) {
    // On the software renderer an upright turned frame drawn as triangles came out transposed.
    Harness harness;
    RenderHarness render(harness);
    render.renderer().setQuadPath(GetParam());
    std::string file = RenderHarness::writePicture("turned.png", 64, 64, turnedSheet);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    ASSERT_NE(texture, nullptr);
    // The rectangle gives the corner on the sheet but the upright size, 32 x 48, and the last
    // argument says that the frame is stored turned. The reference keeps the frame alive over the
    // scenes below, which share it.
    engine::RefPtr<engine::SpriteFrame> frame =
        engine::SpriteFrame::create(texture, engine::Rect(8, 4, kTurnedW, kTurnedH), true);
    struct Case {
        const char* name;
        float rotation;
        float scaleX;
        bool flippedX;
        bool flippedY;
    };
    const Case cases[] = {
        {"plain", 0, 3, false, false},
        {"flipped x", 0, 3, true, false},
        {"flipped y", 0, 3, false, true},
        {"rotated", 90, 3, false, false},
        {"mirrored and rotated", 30, -3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = harness.runEmptyScene();
        Sprite* sprite = Sprite::createWithSpriteFrame(frame.get());
        // The sprite reports the upright size. With the stored 48 x 32 the local points below
        // would fall in the wrong quadrants.
        ASSERT_EQ(sprite->getContentSize(), engine::Size(kTurnedW, kTurnedH));
        sprite->setPosition(375, 667);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, 3);
        sprite->setFlippedX(c.flippedX);
        sprite->setFlippedY(c.flippedY);
        scene->addChild(sprite);
        render.draw();
        // The centres of the four quadrants of a 32 x 48 picture, 8 or more texels from any colour
        // change.
        for (float lx : {8.0f, 24.0f}) {
            for (float ly : {12.0f, 36.0f}) {
                // The same flip rule as in probesFor, with 32 and 48 as the sides. In the plain
                // case (8, 12) reads texel (8, 36), which is blue. With y flipped it reads (8,
                // 12), which is red.
                float px = c.flippedX ? kTurnedW - lx : lx;
                float py = c.flippedY ? ly : kTurnedH - ly;
                Color4B want = py < kTurnedH / 2 ? (px < kTurnedW / 2 ? kRed : kGreen)
                                                 : (px < kTurnedW / 2 ? kBlue : kYellow);
                Vec2 at = sprite->convertToWorldSpace({lx, ly});
                EXPECT_TRUE(colorNear(render.pixelAt(at), want, 40))
                    << "local (" << lx << "," << ly << ") is " << describe(render.pixelAt(at));
            }
        }
    }

    // A nine-slice of the turned frame keeps each corner's own colour.
    engine::Scene* scene = harness.runEmptyScene();
    engine::Scale9Sprite* nine = engine::Scale9Sprite::createWithSpriteFrame(frame.get());
    // The size has other proportions than the 32 x 48 frame, so the slices between the corners
    // have to stretch by different amounts.
    nine->setContentSize({200, 300});
    nine->setPosition(375, 667);
    scene->addChild(nine);
    render.draw();
    const struct {
        Vec2 local;
        Color4B color;
    } corners[] = {{{4, 296}, kRed}, {{196, 296}, kGreen}, {{4, 4}, kBlue}, {{196, 4}, kYellow}};
    // The points lie 4 units in from each corner, and y runs up, so (4, 296) is the top left one.
    // A transposed frame would swap the top right and bottom left colours, green and blue.
    for (const auto& corner : corners) {
        Vec2 at = nine->convertToWorldSpace(corner.local);
        EXPECT_TRUE(colorNear(render.pixelAt(at), corner.color, 40))
            << "nine-slice corner (" << corner.local.x << "," << corner.local.y << ") is "
            << describe(render.pixelAt(at));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SpriteTransforms,
                         ::testing::Values(SdlRenderer::QuadPath::Copies, SdlRenderer::QuadPath::Geometry),
                         [](const auto& info) {
                             // The name becomes part of the test's name, where GoogleTest allows
                             // only letters, digits and underscores, and it must differ between
                             // the parameters.
                             return info.param == SdlRenderer::QuadPath::Copies ? "Copies" : "Geometry";
                         });

TEST(SpriteDrawing, BatchingKeepsDrawingOrderAcrossTextures) {
    Harness harness;
    RenderHarness render(harness);
    // The count of geometry calls below needs this path.
    render.renderer().setQuadPath(SdlRenderer::QuadPath::Geometry);
    std::string red = RenderHarness::writeSolidPicture("red.png", 40, 40, kRed);
    std::string blue = RenderHarness::writeSolidPicture("blue.png", 40, 40, kBlue);
    engine::Scene* scene = harness.runEmptyScene();
    // red, red, blue, red: each overlaps the one before by half.
    const char* files[] = {red.c_str(), red.c_str(), blue.c_str(), red.c_str()};
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = Sprite::create(files[i]);
        // The sprites are 40 wide and centred at x 100, 120, 140 and 160, so they span 80 to 120,
        // 100 to 140, 120 to 160 and 140 to 180. The probes at 115, 135 and 155 lie where two
        // neighbours overlap, and show which was drawn last.
        sprite->setPosition(100 + 20 * float(i), 100);
        scene->addChild(sprite);
    }
    render.draw();
    // The two leading reds share a call; blue and the last red need their own.
    EXPECT_EQ(render.renderer().getLastFrameStats().geometryCalls, 3u);
    // Both sprites here are red, so this only shows that the shared call drew something. The order
    // is proved by the next two probes.
    EXPECT_TRUE(colorNear(render.pixelAt({115, 100}), kRed));   // second red over first
    EXPECT_TRUE(colorNear(render.pixelAt({135, 100}), kBlue));  // blue over second red
    EXPECT_TRUE(colorNear(render.pixelAt({155, 100}), kRed));   // last red over blue
}

TEST(SpriteDrawing, GlobalZOrderLiftsAboveTreeOrder) {
    // Both paths get a harness and a renderer of their own, so nothing carries over from one to
    // the other.
    for (auto path : {SdlRenderer::QuadPath::Copies, SdlRenderer::QuadPath::Geometry}) {
        Harness harness;
        RenderHarness render(harness);
        render.renderer().setQuadPath(path);
        std::string red = RenderHarness::writeSolidPicture("red.png", 40, 40, kRed);
        std::string blue = RenderHarness::writeSolidPicture("blue.png", 40, 40, kBlue);
        engine::Scene* scene = harness.runEmptyScene();
        Node* group = Node::create();
        scene->addChild(group);
        Sprite* lifted = Sprite::create(red);
        lifted->setPosition(100, 100);
        // The group comes first in the tree, so by tree order alone the blue sprite at 110 would
        // cover this one. They overlap from x 90 to 120, and the probe at 105 lies in that strip.
        lifted->setGlobalZOrder(1);
        group->addChild(lifted);
        Sprite* later = Sprite::create(blue);
        later->setPosition(110, 100);
        scene->addChild(later);
        Sprite* sunk = Sprite::create(blue);
        sunk->setPosition(300, 100);
        sunk->setGlobalZOrder(-1);
        scene->addChild(sunk);
        Sprite* cover = Sprite::create(red);
        cover->setPosition(310, 100);
        scene->addChild(cover);
        render.draw();
        EXPECT_TRUE(colorNear(render.pixelAt({105, 100}), kRed)) << "lifted sprite under a later one";
        EXPECT_TRUE(colorNear(render.pixelAt({305, 100}), kRed)) << "sunk sprite over an earlier one";
    }
}

TEST(SpriteDrawing, OpacityAndTintModulate) {
    Harness harness;
    RenderHarness render(harness);
    std::string white = RenderHarness::writeSolidPicture("white.png", 40, 40, {255, 255, 255, 255});
    engine::Scene* scene = harness.runEmptyScene();
    Sprite* tinted = Sprite::create(white);
    tinted->setPosition(100, 100);
    // The tint multiplies the texture's colour. White times (255, 0, 0) is pure red, so a tint
    // that was left out would show white.
    tinted->setColor({255, 0, 0});
    scene->addChild(tinted);
    Sprite* faded = Sprite::create(white);
    faded->setPosition(200, 100);
    // White at opacity 128 over the black clear gives 255 * 128 / 255 = 128 in each colour
    // channel, which is the grey expected below.
    faded->setOpacity(128);
    scene->addChild(faded);
    render.draw();
    EXPECT_TRUE(colorNear(render.pixelAt({100, 100}), kRed)) << describe(render.pixelAt({100, 100}));
    EXPECT_TRUE(colorNear(render.pixelAt({200, 100}), {128, 128, 128, 255}))
        << describe(render.pixelAt({200, 100}));
}

// On the software renderer turned and mirrored sprites are drawn by our own
// rasteriser between SDL's calls; each row is one way that could go wrong.
TEST(SpriteDrawing, TurnedSpritesOnTheSoftwarePathKeepOrderClipBlendAndPixels) {
    struct Probe {
        Vec2 at;
        Color4B color;
    };
    // A plain function pointer is enough for the build step, because the lambdas capture nothing
    // and get the scene and both picture files as arguments.
    struct Case {
        const char* name;
        void (*build)(engine::Scene* scene, const std::string& white, const std::string& quads);
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"a turned sprite between two upright ones keeps its place in the order",
         [](engine::Scene* scene, const std::string& white, const std::string&) {
             Sprite* under = Sprite::create(white);
             under->setColor({255, 0, 0});
             under->setPosition(100, 100);
             scene->addChild(under);
             Sprite* turned = Sprite::create(white);
             turned->setColor({0, 0, 255});
             // Turned by 45 degrees, the 40 x 40 square becomes a diamond that reaches about 28
             // from its centre. (100, 118) is inside it and shows blue. (81, 81) is 19 + 19 = 38
             // away counted along the axes, so it is outside the diamond but still on the upright
             // red square.
             turned->setRotation(45);
             turned->setPosition(100, 100);
             scene->addChild(turned);
             Sprite* over = Sprite::create(white);
             over->setColor({0, 255, 0});
             // Shrunk to 10 x 10, it covers only 95 to 105, leaving the blue at (100, 118) free.
             // Green in the middle shows that the upright sprite was drawn after the turned one.
             over->setScale(0.25f);
             over->setPosition(100, 100);
             scene->addChild(over);
         },
         {{{100, 100}, kGreen}, {{100, 118}, kBlue}, {{100 - 19, 100 - 19}, kRed}}},
        {"a turned sprite inside a scroll view shows only inside it",
         [](engine::Scene* scene, const std::string& white, const std::string&) {
             // The view is 40 wide and stands at x 80, so its clip is 80 to 120. The sprite's
             // place (20, 100) in it is (100, 100) on the screen.
             engine::ScrollView* view = engine::ScrollView::create({40, 200});
             view->setPosition(80, 0);
             scene->addChild(view);
             Sprite* turned = Sprite::create(white);
             // Along the row through its centre a 40 pixel square turned by 30 degrees reaches 20
             // / cos 30, about 23.1, to either side. The probes at 78 and 122 are therefore on the
             // sprite but outside the view, and only the clip keeps them black.
             turned->setRotation(30);
             turned->setPosition(20, 100);
             view->addChild(turned);
         },
         // Turned, it spans x 77..123; the view only 80..120.
         {{{100, 100}, kWhite}, {{78, 100}, kBlack}, {{122, 100}, kBlack}, {{82, 100}, kWhite}}},
        {"additive turned glows add to what is there, tinted and faded",
         [](engine::Scene* scene, const std::string& white, const std::string&) {
             Sprite* base = Sprite::create(white);
             base->setColor({0, 0, 200});
             base->setPosition(100, 100);
             scene->addChild(base);
             Sprite* glow = Sprite::create(white);
             glow->setColor({255, 0, 0});
             // The red glow is faded to 255 * 128 / 255 = 128 before it is added to the base
             // colour (0, 0, 200), which gives (128, 0, 200). An ordinary alpha blend would darken
             // the blue to about 100.
             glow->setOpacity(128);
             glow->setRotation(45);
             glow->setBlendMode(engine::BlendMode::Additive);
             glow->setPosition(100, 100);
             scene->addChild(glow);
         },
         {{{100, 100}, {128, 0, 200, 255}}}},
        {"a mirrored sprite between pixels shows its own colours, unblurred",
         [](engine::Scene* scene, const std::string&, const std::string& quads) {
             Sprite* mirrored = Sprite::create(quads);
             // Unmirrored, the top left would be red, so green there shows that the flip was
             // applied.
             mirrored->setFlippedX(true);
             // The fractions put the sprite's edges and middle between pixels. Smooth sampling
             // would mix the two colours next to the middle, while the probes half a unit either
             // side of x 200 expect them unmixed.
             mirrored->setPosition(200.4f, 200.6f);
             scene->addChild(mirrored);
         },
         // Mirrored, green is top left; one pixel either side of the middle stays pure.
         {{{199.5f, 210}, kGreen}, {{200.5f, 210}, kRed}, {{199.5f, 190}, kYellow}, {{200.5f, 190}, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        RenderHarness render(harness);
        // This is the path on which turned and mirrored sprites go to the software rasteriser. The
        // check of rasterQuads below makes sure that they did, as the colours alone could also
        // come from another way of drawing.
        render.renderer().setQuadPath(SdlRenderer::QuadPath::Copies);
        std::string white = RenderHarness::writeSolidPicture("white.png", 40, 40, kWhite);
        std::string quads = RenderHarness::writePicture("quads.png", 64, 64, quadrants);
        c.build(harness.runEmptyScene(), white, quads);
        render.draw();
        EXPECT_GT(render.renderer().getLastFrameStats().rasterQuads, 0u);
        for (const Probe& probe : c.probes) {
            Color4B got = render.pixelAt(probe.at);
            // The tolerance is only 2, as the probes lie on flat colour, and a rounding step is
            // the largest difference to allow for.
            EXPECT_TRUE(colorNear(got, probe.color, 2))
                << "at (" << probe.at.x << "," << probe.at.y << ") " << describe(got);
        }
    }
}

// A node whose numbers went wrong (a scale of infinity or not a number, or a
// position far beyond any screen, as a bad content file or a division by a
// zero can give) draws nothing on any path, and the frame goes on.
TEST(SpriteDrawing, BrokenTransformsDrawNothingAndTheFrameGoesOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The parts are applied to an otherwise ordinary sprite. Rows that are not about the position
    // keep it at (200, 200), where the check at the end looks for red.
    struct Broken {
        const char* name;
        float scale;
        float rotation;
        Vec2 position;
    };
    // Values that are not finite stand beside finite ones that are far too large, because a check
    // for finite numbers alone lets the latter through to any later conversion to integers.
    const Broken cases[] = {
        {"scale not a number", nan, 0, {200, 200}},
        {"scale endless", inf, 0, {200, 200}},
        {"turned by not a number", 2, nan, {200, 200}},
        {"position not a number", 2, 30, {nan, 200}},
        {"position endless", 1, 0, {-inf, 200}},
        {"scale huge", 1e30f, 0, {200, 200}},
        {"scale huge and turned", 1e30f, 30, {200, 200}},
        {"position far away", 1, 0, {3e12f, -4e12f}},
        {"position far away and turned", 1, 30, {3e12f, -4e12f}},
    };
    for (auto path : {SdlRenderer::QuadPath::Copies, SdlRenderer::QuadPath::Geometry}) {
        for (const Broken& c : cases) {
            // Flipping is tried as well because a mirrored sprite may be drawn in another way than
            // an upright one, with its own handling of such numbers.
            for (bool flipped : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (flipped ? ", flipped" : "") +
                             (path == SdlRenderer::QuadPath::Copies ? ", copies" : ", geometry"));
                // A new harness and renderer for each of the 36 combinations, so that a frame
                // upset by one case cannot change the result of the next.
                Harness harness;
                RenderHarness render(harness);
                render.renderer().setQuadPath(path);
                const std::string red = RenderHarness::writeSolidPicture("red.png", 40, 40, kRed);
                const std::string blue = RenderHarness::writeSolidPicture("blue.png", 20, 20, kBlue);
                engine::Scene* scene = harness.runEmptyScene();
                Sprite* broken = Sprite::create(red);
                broken->setScale(c.scale);
                broken->setRotation(c.rotation);
                broken->setPosition(c.position);
                broken->setFlippedX(flipped);
                scene->addChild(broken);
                // Added after the broken sprite, so it is drawn later in the same frame. Its blue
                // shows that the frame went on past the broken one, and that nothing was left
                // lying over it.
                Sprite* marker = Sprite::create(blue);
                marker->setPosition(100, 100);
                scene->addChild(marker);
                render.draw();
                EXPECT_TRUE(colorNear(render.pixelAt({100, 100}), kBlue))
                    << describe(render.pixelAt({100, 100}));
                // Only the cases with a value that is not finite are held to leaving (200, 200)
                // free of red. A scale of 1e30 is finite, and a sprite that large could cover the
                // point, so for the finite cases the marker is the whole check. Looking at x alone
                // is enough for the position, as the rows with a broken position have it in x.
                if (!std::isfinite(c.scale) || !std::isfinite(c.rotation) || !std::isfinite(c.position.x)) {
                    EXPECT_FALSE(colorNear(render.pixelAt({200, 200}), kRed)) << "a broken sprite drew";
                }
            }
        }
    }
}

TEST(SpriteDrawing, MissingPictureGivesNoSprite) {
    Harness harness;
    // No file of that name exists, and on the next line no frame. Both give a null sprite, so
    // callers have to check the result.
    EXPECT_EQ(Sprite::create("no/such.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    std::string path = engine::FileUtils::getInstance().getWritablePath() + "broken.png";
    // Here the file exists but cannot be decoded, which must end in the same null result as a
    // missing one.
    engine::FileUtils::getInstance().writeStringToFile("not a picture", path);
    EXPECT_EQ(Sprite::create(path), nullptr);
}

}  // namespace

namespace {

// A scene on SDL's own drawing (as a window on a GPU driver draws): a layer
// of `layerColor` over the whole screen, then a blue sprite, and a red one
// that global z puts below everything.
struct OpeningLayerCase {
    // The rows differ in the three things that decide whether the layer can become the clear: its
    // opacity, its size and whether something is drawn before it.
    const char* name;
    Color4B layerColor;
    bool wholeScreen;
    bool redBelow;
    unsigned geometryCalls;  // the layer's own call is saved when it becomes the clear
    Color4B background;      // what shows where only the layer is
};

// The blue sprite always costs one call. A layer that is drawn adds a second, and the red sprite
// below it a third, since each has a different texture or none and they cannot share a call. In
// the half transparent row, green at alpha 128 over black gives 255 * 128 / 255 = 128.
const OpeningLayerCase kOpeningLayerCases[] = {
    {"opaque over the whole screen: drawn as the clear", kGreen, true, false, 1, kGreen},
    {"half transparent: blended over the clear", {0, 255, 0, 128}, true, false, 2, {0, 128, 0, 255}},
    {"over part of the screen only", kGreen, false, false, 2, kGreen},
    {"something drawn below it first: still covers it", kGreen, true, true, 3, kGreen},
};

}  // namespace

TEST(SpriteDrawing, AnOpaqueLayerUnderEverythingOverTheWholeScreenCostsNoDrawOfItsOwn) {
    for (const OpeningLayerCase& c : kOpeningLayerCases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        RenderHarness render(harness);
        // Switching the rasteriser off leaves the drawing to SDL, and the geometry path set next
        // makes geometryCalls count the draws.
        render.renderer().setRasterizerEnabled(false);
        render.renderer().setQuadPath(SdlRenderer::QuadPath::Geometry);
        engine::Scene* scene = harness.runEmptyScene();
        // Without a size the layer covers the whole screen. With 750 x 600 it stops at y 600, so
        // (400, 400) is still on it and (400, 1000) shows the clear.
        engine::LayerColor* layer = c.wholeScreen ? engine::LayerColor::create(c.layerColor)
                                                  : engine::LayerColor::create(c.layerColor, 750, 600);
        scene->addChild(layer);
        Sprite* blue = Sprite::create(RenderHarness::writeSolidPicture("blue.png", 40, 40, kBlue));
        blue->setPosition(100, 100);
        scene->addChild(blue);
        if (c.redBelow) {
            Sprite* red = Sprite::create(RenderHarness::writeSolidPicture("red.png", 40, 40, kRed));
            red->setPosition(300, 300);
            // Added last but drawn first because of its global z. The layer is then no longer the
            // first thing in the frame and has to be drawn as a layer of its own, over the red.
            red->setGlobalZOrder(-1);
            scene->addChild(red);
        }
        render.draw();
        EXPECT_EQ(render.renderer().getLastFrameStats().geometryCalls, c.geometryCalls);
        EXPECT_TRUE(colorNear(render.pixelAt({400, 400}), c.background))
            << describe(render.pixelAt({400, 400}));
        EXPECT_TRUE(colorNear(render.pixelAt({100, 100}), kBlue));
        // Where a red sprite was added, this point is its centre, so seeing the background colour
        // proves that the layer was drawn over it. In the other rows it is just another point on
        // the layer.
        EXPECT_TRUE(colorNear(render.pixelAt({300, 300}), c.background))
            << "the layer hides what is below it";
        if (!c.wholeScreen) {
            // A layer wrongly turned into the clear would colour this point green as well.
            EXPECT_TRUE(colorNear(render.pixelAt({400, 1000}), kBlack)) << "the clear beyond it";
        }
    }
}
