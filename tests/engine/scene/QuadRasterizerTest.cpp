// The software rasteriser's shortcuts must draw exactly what the plain walk
// draws: the coverage mask may only skip samples that are truly empty, and a
// run cut into bands of rows must give every pixel the same blends in the
// same order.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "backend/BandWorkers.h"
#include "backend/CoverageMask.h"
#include "backend/QuadRasterizer.h"

namespace {

using engine::ArgbPixels;
using engine::Image;
using engine::PixelBox;
using engine::RasterQuad;
using engine::Rect;
using engine::Vec2;

// Draws small textured quads into 120 x 120 pixel buffers and compares the buffers word for word.
// One test draws a quad without and then with a coverage mask, another draws a list of quads whole
// and then band by band on worker threads, and a third feeds in quads with broken numbers and
// looks for stray pixels outside the clip. These three share one builder for turned quads and one
// canvas type whose buffers start out identical, so equal buffers mean equal drawing. Quads only
// point at their image and mask, which must therefore outlive them. The last test counts how often
// the workers call each band.
constexpr int kSide = 120;

// A 2 x 1 sheet of 16 x 16 frames, each almost empty: one soft texel on each
// of its corners, so any sample the mask wrongly skips loses a visible pixel.
// The right frame is solid, so a sample of the left one that bled across
// would show too.
Image sheet() {
    Image image(32, 16);
    // The fifth texel, (7, 8), stands alone in the middle with empty texels around it. Alpha 200
    // lets the background show through, so a texel blended twice gives another colour than one
    // blended once.
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}, {7, 8}})
        image.set(x, y, {250, 40, 90, 200});
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 32; ++x) image.set(x, y, {10, 200, 10, 255});
    }
    return image;
}

// Builds a quad from its centre. Mirroring negates only the S side, and the origin is worked out
// from the finished sides, so the centre stays put. With 0 degrees, scale 1, mirrored and centre
// (60, 60), S is (-16, 0), T is (0, 16) and the origin is (68, 52), so S runs back from x 68 to
// 52.
RasterQuad turned(const Image& image, double degrees, double scale, bool mirrored, Vec2 centre) {
    RasterQuad quad;
    // The address is kept, so the image must stay alive as long as the quad is drawn.
    quad.image = &image;
    quad.region = Rect(0, 0, 16, 16);
    const double turn = degrees * std::numbers::pi / 180;
    const auto side = float(16 * scale);
    quad.sideS = {float(std::cos(turn)) * side * (mirrored ? -1 : 1),
                  float(std::sin(turn)) * side * (mirrored ? -1 : 1)};
    quad.sideT = {-float(std::sin(turn)) * side, float(std::cos(turn)) * side};
    quad.origin = centre - (quad.sideS + quad.sideT) * 0.5f;
    quad.texSideS = {16, 0};
    quad.texSideT = {0, 16};
    quad.color = {255, 230, 200, 180};
    return quad;
}

// The target points into the vector, so the canvas must outlive the drawing and its vector must
// not be resized meanwhile.
struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSide * kSide, 0xff203040u);
    [[nodiscard]] ArgbPixels target() { return {pixels.data(), kSide, kSide, kSide}; }
};

struct Case {
    const char* name;
    double degrees;
    double scale;
    bool mirrored;
    engine::BlendMode blend;
};

const Case kCases[] = {
    {"a sparkle: a quarter turned and grown", 45, 2.3, false, engine::BlendMode::Alpha},
    {"shrunk and turned a little", 30, 0.7, false, engine::BlendMode::Alpha},
    {"grown a lot, turned the other way", -20, 5.5, false, engine::BlendMode::Additive},
    {"mirrored at scale 1 (whole texels)", 0, 1, true, engine::BlendMode::Alpha},
    {"a quarter turn at scale 1 (whole texels)", 90, 1, false, engine::BlendMode::Additive},
};

TEST(QuadRasterizer, TheCoverageMaskSkipsOnlyWhatIsEmpty) {
    const Image image = sheet();
    const engine::CoverageMask mask(image);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The first centre is well inside the canvas. The other two push even the smallest quad,
        // 11.2 pixels a side, over the left and top edges or the right one, so clipped rows are
        // compared too.
        for (Vec2 centre : {Vec2(60.3f, 59.7f), Vec2(2, 3), Vec2(118.5f, 60)}) {
            RasterQuad quad = turned(image, c.degrees, c.scale, c.mirrored, centre);
            quad.blend = c.blend;
            Canvas plain;
            Canvas masked;
            engine::rasterizeQuad(plain.target(), {0, 0, kSide, kSide}, quad);
            // The same quad is used for both draws, so the plain draw has to come before the mask
            // is set.
            quad.coverage = &mask;
            engine::rasterizeQuad(masked.target(), {0, 0, kSide, kSide}, quad);
            EXPECT_EQ(plain.pixels, masked.pixels) << "at " << centre.x << "," << centre.y;
            bool drew = false;
            for (uint32_t p : plain.pixels) drew = drew || p != 0xff203040u;
            EXPECT_TRUE(drew) << "the case must draw something to prove anything";
        }
    }
}

TEST(QuadRasterizer, BandsOfRowsDrawTheSamePixelsAsWholeQuads) {
    const Image image = sheet();
    const engine::CoverageMask mask(image);
    std::vector<RasterQuad> run;
    for (int i = 0; i < 12; ++i) {
        const Case& c = kCases[i % std::size(kCases)];
        // Centres step from (10, 15) to about (112, 104), close enough for neighbours to overlap.
        // With alpha and additive blends mixed, a changed order would show in the pixels.
        RasterQuad quad =
            turned(image, c.degrees + i * 7, c.scale, c.mirrored, {10.0f + i * 9.3f, 15.0f + i * 8.1f});
        quad.blend = c.blend;
        quad.coverage = &mask;
        run.push_back(quad);
    }
    Canvas whole;
    for (const RasterQuad& quad : run) engine::rasterizeQuad(whole.target(), {0, 0, kSide, kSide}, quad);
    // 2 splits the 120 rows evenly, while 7 and 16 leave bands of unequal height.
    for (int bands : {2, 7, 16}) {
        SCOPED_TRACE(bands);
        Canvas banded;
        engine::BandWorkers workers(3);
        workers.run(bands, [&](int band) {
            // Multiplying before dividing makes one band end exactly where the next starts. For 7
            // bands the rows are 0 to 17, 17 to 34 and so on up to 102 to 120, with no gap or
            // overlap. As no two bands share a row, they can write to one canvas without a lock.
            const PixelBox rows{0, kSide * band / bands, kSide, kSide * (band + 1) / bands};
            for (const RasterQuad& quad : run) engine::rasterizeQuad(banded.target(), rows, quad);
        });
        EXPECT_EQ(whole.pixels, banded.pixels);
    }
}

// A picture mapped by a broken transform (a scale of 0 divided into, or read
// from content far out of range) must draw nothing wrong and never crash:
// every coordinate reaches an integer only once it is known to be in range.
TEST(QuadRasterizer, QuadsWithBrokenNumbersDrawNothingOutsideTheirClip) {
    const Image image = sheet();
    struct Broken {
        const char* name;
        void (*spoil)(RasterQuad&);
    };
    const Broken cases[] = {
        {"origin not a number", [](RasterQuad& q) { q.origin.x = std::numeric_limits<float>::quiet_NaN(); }},
        {"side not a number", [](RasterQuad& q) { q.sideS.y = std::numeric_limits<float>::quiet_NaN(); }},
        {"side endless", [](RasterQuad& q) { q.sideT.y = std::numeric_limits<float>::infinity(); }},
        {"side huge",
         [](RasterQuad& q) {
             q.sideS = {1e30f, 1e29f};
         }},
        {"origin far away",
         [](RasterQuad& q) {
             q.origin = {-3e9f, 4e9f};
         }},
        {"side tiny",
         [](RasterQuad& q) {
             q.sideS = {1e-30f, 0};
         }},
        {"texture side not a number",
         [](RasterQuad& q) { q.texSideS.x = std::numeric_limits<float>::quiet_NaN(); }},
        {"texture side huge",
         [](RasterQuad& q) {
             q.texSideT = {0, 1e30f};
         }},
        {"texture origin far away",
         [](RasterQuad& q) {
             q.texOrigin = {-1e20f, 1e20f};
         }},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool mirrored : {false, true}) {
            RasterQuad quad = turned(image, mirrored ? 0 : 30, 1, mirrored, {60, 60});
            c.spoil(quad);
            Canvas canvas;
            // The clip lies 20 pixels inside the canvas, so a stray pixel just outside it lands in
            // memory that the loop below can check.
            const PixelBox clip{20, 20, 100, 100};
            engine::rasterizeQuad(canvas.target(), clip, quad);
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    const bool inClip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                    if (!inClip) {
                        ASSERT_EQ(canvas.pixels[size_t(y * kSide + x)], 0xff203040u) << x << "," << y;
                    }
                }
            }
            (void)engine::rasterWork(quad);
        }
    }
}

TEST(BandWorkers, EveryBandIsDoneOnceBeforeRunReturns) {
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE(threads);
        engine::BandWorkers workers(threads);
        // One set of workers serves 200 runs of 1 to 23 bands, both fewer and more than its
        // threads.
        for (int round = 0; round < 200; ++round) {
            const int bands = 1 + round % 23;
            std::vector<std::atomic<int>> done(static_cast<size_t>(bands));
            // The counters are captured by reference and die with the round, so no band may still
            // be running once run returns.
            workers.run(bands, [&](int band) { done[size_t(band)].fetch_add(1); });
            for (int band = 0; band < bands; ++band)
                ASSERT_EQ(done[size_t(band)].load(), 1) << "round " << round;
        }
    }
}

}  // namespace
