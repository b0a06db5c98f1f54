// The vector kernel for bilinear rows must draw the same pixels, bit for bit,
// as the portable one the other targets use: same mix, same tint, same blend,
// same skipped samples, inside the frame and where sampling is clamped to it.
#include "backend/MixedRow.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using engine::MixKernel;
using engine::RowSource;

// Alphas where the blend has its turns: none, barely, the halfway step of the
// weight, nearly and fully opaque, and whatever falls between.
uint32_t anAlpha(std::mt19937& random) {
    const uint32_t picks[] = {0, 1, 127, 128, 254, 255};
    const uint32_t pick = random() % 8;
    return pick < 6 ? picks[pick] : random() % 256;
}

uint32_t aWord(std::mt19937& random) { return (anAlpha(random) << 24) | (random() & 0x00ffffffu); }

struct Case {
    const char* name;
    engine::RowTint tint;
    bool additive;
    bool masked;
};

const Case kCases[] = {
    {"untinted, alpha blend", {256, 256, 256, 256}, false, false},
    {"tinted and faded, alpha blend", {200, 90, 256, 129}, false, true},
    {"untinted, additive", {256, 256, 256, 256}, true, false},
    {"tinted and faded, additive", {31, 256, 170, 60}, true, true},
};

TEST(MixedRow, TheVectorKernelDrawsWhatThePortableOneDraws) {
    constexpr int kWidth = 24;
    constexpr int kHeight = 20;
    constexpr int kRow = 64;
    std::mt19937 random(7);
    std::vector<uint8_t> texels(kWidth * kHeight * 4);
    engine::Image picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Whole empty patches too, so the mask and the empty-block test both skip.
            const uint32_t word = (x / 6 + y / 5) % 3 == 0 ? 0 : aWord(random);
            std::memcpy(&texels[(y * kWidth + x) * 4], &word, 4);
            picture.set(x, y, {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)});
        }
    }
    const engine::CoverageMask mask(picture);
    for (const Case& c : kCases) {
        for (int round = 0; round < 200; ++round) {
            // A frame on the sheet; rows start and step so that some samples
            // fall outside it on every side and are clamped.
            const RowSource source{texels.data(), kWidth, 2, 3, 19, 16, c.masked ? &mask : nullptr, c.tint};
            const auto fu = int64_t(random() % (26 << 16)) - (3 << 16);
            const auto fv = int64_t(random() % (22 << 16)) - (3 << 16);
            const auto du = int64_t(random() % (1 << 17)) - (1 << 16) + 1;
            const auto dv = int64_t(random() % (1 << 16)) - (1 << 15) + 1;
            std::vector<uint32_t> portable(kRow);
            for (uint32_t& pixel : portable) pixel = aWord(random);
            std::vector<uint32_t> fastest = portable;
            engine::blendMixedRow(source, c.additive, portable.data(), kRow, fu, fv, du, dv, MixKernel::Portable);
            engine::blendMixedRow(source, c.additive, fastest.data(), kRow, fu, fv, du, dv, MixKernel::Fastest);
            ASSERT_EQ(portable, fastest) << c.name << ", round " << round;
        }
    }
}

}  // namespace
