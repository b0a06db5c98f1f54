// The rasteriser's fast row kernels must draw the same pixels, bit for bit,
// as the plain ones that clamp every sample: same mix, same tint, same
// blend, same skipped samples, inside the frame, where sampling is clamped
// to it, and wherever the row's inside starts, ends or has an odd length.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "backend/ExactRow.h"
#include "backend/MixedRow.h"
#include "backend/RowSpan.h"

namespace {

using engine::RowKernel;
using engine::RowSource;
using engine::RowSpan;

// Alphas where the blend has its turns: none, barely, the halfway step of the
// weight, nearly and fully opaque, and whatever falls between.
uint32_t anAlpha(std::mt19937& random) {
    const uint32_t picks[] = {0, 1, 127, 128, 254, 255};
    const uint32_t pick = random() % 8;
    return pick < 6 ? picks[pick] : random() % 256;
}

uint32_t aWord(std::mt19937& random) {
    return (anAlpha(random) << 24) | (random() & 0x00ffffffu);
}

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

// A small sheet of random texels with whole empty patches, so that the mask
// and the empty-block test both skip, and a frame on it that rows run past
// on every side.
class RowKernels : public testing::Test {
protected:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 20;
    static constexpr int kRow = 64;

    RowKernels() : picture_(kWidth, kHeight), texels_(kWidth * kHeight * 4) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t word = (x / 6 + y / 5) % 3 == 0 ? 0 : aWord(random_);
                std::memcpy(&texels_[(y * kWidth + x) * 4], &word, 4);
                picture_.set(x, y,
                             {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)});
            }
        }
        mask_ = engine::CoverageMask(picture_);
    }

    [[nodiscard]] RowSource source(const Case& c) const {
        return {texels_.data(), kWidth, 2, 3, 19, 16, c.masked ? &mask_ : nullptr, c.tint};
    }

    // A row of random pixels to blend into, the same for both kernels.
    std::vector<uint32_t> aRow() {
        std::vector<uint32_t> row(kRow);
        for (uint32_t& pixel : row) pixel = aWord(random_);
        return row;
    }

    std::mt19937 random_{7};
    engine::Image picture_;
    std::vector<uint8_t> texels_;
    engine::CoverageMask mask_;
};

TEST_F(RowKernels, TheFastMixedKernelDrawsWhatThePlainOneDraws) {
    for (const Case& c : kCases) {
        for (int round = 0; round < 400; ++round) {
            // Rows start and step so that some samples fall outside the frame
            // on every side and are clamped; steps below one texel magnify.
            const auto fu = int64_t(random_() % (26 << 16)) - (3 << 16);
            const auto fv = int64_t(random_() % (22 << 16)) - (3 << 16);
            const auto du = int64_t(random_() % (1 << 17)) - (1 << 16) + 1;
            const auto dv = int64_t(random_() % (1 << 16)) - (1 << 15) + 1;
            const int count = 1 + int(random_() % kRow);
            std::vector<uint32_t> plain = aRow();
            std::vector<uint32_t> fastest = plain;
            engine::blendMixedRow(source(c), c.additive, plain.data(), count, fu, fv, du, dv,
                                  RowKernel::Plain);
            engine::blendMixedRow(source(c), c.additive, fastest.data(), count, fu, fv, du, dv,
                                  RowKernel::Fastest);
            ASSERT_EQ(plain, fastest) << c.name << ", round " << round << ", " << count << " pixels";
        }
    }
}

TEST_F(RowKernels, TheFastExactKernelDrawsWhatThePlainOneDraws) {
    // Mirrors and quarter turns at scale 1: one texel a pixel, either way along either axis.
    const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {0, 0}};
    for (const Case& c : kCases) {
        for (int round = 0; round < 400; ++round) {
            const auto [su, sv] = steps[random_() % std::size(steps)];
            const int64_t fu = (int64_t(random_() % 30) - 5) << 16;
            const int64_t fv = (int64_t(random_() % 26) - 5) << 16;
            const int count = 1 + int(random_() % kRow);
            std::vector<uint32_t> plain = aRow();
            std::vector<uint32_t> fastest = plain;
            const int64_t du = int64_t(su) << 16;
            const int64_t dv = int64_t(sv) << 16;
            engine::blendExactRow(source(c), c.additive, plain.data(), count, fu, fv, du, dv,
                                  RowKernel::Plain);
            engine::blendExactRow(source(c), c.additive, fastest.data(), count, fu, fv, du, dv,
                                  RowKernel::Fastest);
            ASSERT_EQ(plain, fastest) << c.name << ", round " << round << ", step " << su << "," << sv;
        }
    }
}

// Each span against the samples counted one by one.
TEST(RowSpan, HoldsExactlyTheSamplesInsideTheRange) {
    struct Row {
        int64_t f;
        int64_t d;
        int64_t lo;
        int64_t hi;
        int count;
    };
    const Row rows[] = {
        {0, 1, 0, 10, 20},                    // starts on lo, leaves at hi
        {-7, 3, 0, 10, 20},                   // comes in from below, between steps
        {25, -3, 0, 10, 20},                  // walks down into the range and out below
        {10, -1, 0, 10, 20},                  // starts on hi, which is outside
        {5, 0, 0, 10, 20},                    // stands still inside
        {10, 0, 0, 10, 20},                   // stands still on hi
        {-100, 1, 0, 10, 20},                 // never gets there
        {0, 1, 0, 10, 0},                     // no samples
        {-65537, 21845, -65536, 131072, 64},  // 16.16 steps of a third of a texel
        {131071, -65535, 0, 65536, 5},
    };
    for (const Row& row : rows) {
        const RowSpan span = RowSpan::inside(row.f, row.d, row.lo, row.hi, row.count);
        for (int i = 0; i < row.count; ++i) {
            const int64_t at = row.f + row.d * i;
            const bool in = at >= row.lo && at < row.hi;
            EXPECT_EQ(in, i >= span.first && i < span.end) << "f " << row.f << " d " << row.d << " sample "
                                                           << i << " span " << span.first << ".." << span.end;
        }
    }
    const RowSpan early{3, 8};
    EXPECT_TRUE(early.overlap(RowSpan{8, 12}).empty());
    const RowSpan both = early.overlap(RowSpan{5, 12});
    EXPECT_EQ(both.first, 5);
    EXPECT_EQ(both.end, 8);
}

}  // namespace
