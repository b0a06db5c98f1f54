#include "backend/RowSpan.h"

#include <algorithm>

namespace engine {

namespace {

// Rounds a / b towards minus infinity, for b > 0.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

RowSpan RowSpan::inside(int64_t f, int64_t d, int64_t lo, int64_t hi, int count) {
    if (count <= 0 || hi <= lo) return {};
    if (d == 0) return (f >= lo && f < hi) ? RowSpan{0, count} : RowSpan{};
    int64_t first;
    int64_t end;
    if (d > 0) {
        // lo <= f + i d  <=>  i >= (lo - f) / d;  f + i d < hi  <=>  i < (hi - f) / d.
        first = -floorDiv(f - lo, d);  // ceil((lo - f) / d)
        end = -floorDiv(f - hi, d);    // ceil((hi - f) / d)
    } else {
        const int64_t e = -d;
        // f - i e >= lo  <=>  i <= (f - lo) / e;  f - i e < hi  <=>  i > (f - hi) / e.
        first = floorDiv(f - hi, e) + 1;
        end = floorDiv(f - lo, e) + 1;
    }
    first = std::clamp<int64_t>(first, 0, count);
    end = std::clamp<int64_t>(end, first, count);
    return {int(first), int(end)};
}

RowSpan RowSpan::overlap(RowSpan other) const {
    const int from = std::max(first, other.first);
    return {from, std::max(from, std::min(end, other.end))};
}

}  // namespace engine
