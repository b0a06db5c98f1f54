#pragma once
// RowSpan: the samples of a row that fall inside a range. Sample i of a row
// is at f + i * d (16.16 fixed point, any sign of d); since that moves one
// way only, the samples inside [lo, hi) are one run of indices, found here
// in whole numbers so that the row loops need no test per sample.
#include <cstdint>

namespace engine {

// The indices [first, end) of [0, count) with lo <= f + i * d < hi; empty
// (first == end) when there are none.
struct RowSpan {
    int first = 0;
    int end = 0;

    static RowSpan inside(int64_t f, int64_t d, int64_t lo, int64_t hi, int count);
    // The indices in both spans.
    [[nodiscard]] RowSpan overlap(RowSpan other) const;
    [[nodiscard]] bool empty() const { return end <= first; }
};

}  // namespace engine
