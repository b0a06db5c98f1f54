// The rasteriser alone on the fever's load: 150 turned star glows (a 64 x 64
// picture mostly transparent, as the stage's sparkle is) at the scales a
// sparkle passes through in its half second, and 16 mobs facing the other
// way (mirrored at scale 1, one texel a pixel), blended into a 750 x 1334
// target. It prints the time per batch and per covered pixel, and a hash of
// the pixels drawn, so a faster rasteriser can be shown to draw the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "backend/BandWorkers.h"
#include "backend/CoverageMask.h"
#include "backend/QuadRasterizer.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kGlows = 150;
constexpr int kSize = 64;

// A four-pointed star fading out from the middle, white, straight alpha.
engine::Image star() {
    engine::Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double dx = std::fabs(x + 0.5 - kSize / 2.0) / (kSize / 2.0);
            const double dy = std::fabs(y + 0.5 - kSize / 2.0) / (kSize / 2.0);
            const double shape = 1.0 - std::sqrt(dx * dy) * 3.0 - std::max(dx, dy) * 0.6;
            const auto alpha = uint8_t(std::clamp(shape * 400.0, 0.0, 255.0));
            image.set(x, y, {255, 255, 255, alpha});
        }
    }
    return image;
}

std::vector<engine::RasterQuad> glows(const engine::Image& image, const engine::CoverageMask* coverage) {
    std::vector<engine::RasterQuad> out;
    const double turn = std::numbers::pi / 4;
    for (int i = 0; i < kGlows; ++i) {
        // Up to 2.3 and back, eased, as a sparkle scales over its life.
        const double life = double(i) / kGlows;
        const double scale = 2.3 * std::sin(std::numbers::pi * life);
        const float side = float(kSize * scale);
        engine::RasterQuad quad;
        quad.image = &image;
        quad.coverage = coverage;
        quad.region = engine::Rect(0, 0, kSize, kSize);
        const engine::Vec2 centre(float((i * 97) % kWidth), float((i * 389) % kHeight));
        quad.sideS = {float(std::cos(turn)) * side, float(std::sin(turn)) * side};
        quad.sideT = {-float(std::sin(turn)) * side, float(std::cos(turn)) * side};
        quad.origin = centre - (quad.sideS + quad.sideT) * 0.5f;
        quad.texSideS = {kSize, 0};
        quad.texSideT = {0, kSize};
        quad.color = {uint8_t(190 + i % 60), uint8_t(255 - i % 50), 230, uint8_t(180 - i % 100)};
        out.push_back(quad);
    }
    return out;
}

uint64_t hashOf(const std::vector<uint32_t>& pixels) {
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t p : pixels) hash = (hash ^ p) * 1099511628211ull;
    return hash;
}

void BM_TurnedGlows(benchmark::State& state) {
    const engine::Image image = star();
    const engine::CoverageMask mask(image);
    const auto quads = glows(image, state.range(0) ? &mask : nullptr);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0xff202040u);
    const engine::ArgbPixels target{pixels.data(), kWidth, kHeight, kWidth};
    // Threads beside the caller drawing bands of rows, as the renderer shares a large run.
    engine::BandWorkers workers(int(state.range(1)));
    const int bands = (workers.threadCount() + 1) * 4;
    for (auto _ : state) {
        workers.run(bands, [&](int band) {
            const engine::PixelBox rows{0, kHeight * band / bands, kWidth, kHeight * (band + 1) / bands};
            for (const auto& quad : quads) engine::rasterizeQuad(target, rows, quad);
        });
        benchmark::DoNotOptimize(pixels.data());
    }
    std::fill(pixels.begin(), pixels.end(), 0xff202040u);
    for (const auto& quad : quads) engine::rasterizeQuad(target, {0, 0, kWidth, kHeight}, quad);
    double covered = 0;
    for (const auto& quad : quads)
        covered += std::fabs(quad.sideS.x * quad.sideT.y - quad.sideS.y * quad.sideT.x);
    state.SetLabel(std::string(state.range(0) ? "with coverage mask" : "texels only") + ", " +
                   std::to_string(workers.threadCount()) + " helper threads");
    state.counters["pixels"] = covered;
    state.counters["ns_per_pixel"] =
        benchmark::Counter(covered * double(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::printf("turned glows (%s): picture hash %016llx\n", state.range(0) ? "mask" : "texels",
                static_cast<unsigned long long>(hashOf(pixels)));
}

// A mob's frame: an opaque body with a soft rim in a 180 x 180 box of
// nothing, one frame of eleven on its sheet as the stage's walk sheets are.
engine::Image mobSheet() {
    constexpr int kFrame = 180;
    engine::Image image(kFrame * 11, kFrame);
    for (int y = 0; y < kFrame; ++y) {
        for (int x = 0; x < kFrame * 11; ++x) {
            const double dx = ((x % kFrame) + 0.5 - 90) / 60;
            const double dy = (y + 0.5 - 100) / 75;
            const double edge = 1 - std::sqrt(dx * dx + dy * dy);
            const auto alpha = uint8_t(std::clamp(edge * 2000, 0.0, 255.0));
            image.set(x, y, {uint8_t(x), uint8_t(y), 120, alpha});
        }
    }
    return image;
}

void BM_MirroredMobs(benchmark::State& state) {
    const engine::Image image = mobSheet();
    const engine::CoverageMask mask(image);
    std::vector<engine::RasterQuad> quads;
    for (int i = 0; i < 16; ++i) {
        engine::RasterQuad quad;
        quad.image = &image;
        quad.coverage = &mask;
        quad.region = engine::Rect(float(180 * (i % 11)), 0, 180, 180);
        quad.origin = {float(40 + (i * 131) % 560) + 180.4f, float(200 + (i * 577) % 900) + 0.3f};
        quad.sideS = {-180, 0};
        quad.sideT = {0, 180};
        quad.texOrigin = {quad.region.getMinX(), 0};
        quad.texSideS = {180, 0};
        quad.texSideT = {0, 180};
        quads.push_back(quad);
    }
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0xff202040u);
    const engine::ArgbPixels target{pixels.data(), kWidth, kHeight, kWidth};
    for (auto _ : state) {
        for (const auto& quad : quads) engine::rasterizeQuad(target, {0, 0, kWidth, kHeight}, quad);
        benchmark::DoNotOptimize(pixels.data());
    }
    std::fill(pixels.begin(), pixels.end(), 0xff202040u);
    for (const auto& quad : quads) engine::rasterizeQuad(target, {0, 0, kWidth, kHeight}, quad);
    const double covered = 16.0 * 180 * 180;
    state.counters["pixels"] = covered;
    state.counters["ns_per_pixel"] =
        benchmark::Counter(covered * double(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::printf("mirrored mobs: picture hash %016llx\n", static_cast<unsigned long long>(hashOf(pixels)));
}

}  // namespace

BENCHMARK(BM_MirroredMobs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TurnedGlows)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
