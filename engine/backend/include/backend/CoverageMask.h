#pragma once
// CoverageMask: for every 2 x 2 block of a picture's pixels, whether any of
// them is not fully transparent. A bilinear sample mixes exactly such a
// block, so where the mask says "empty" the sample is empty too and the
// rasteriser can skip the pixel after one byte read instead of four texel
// reads (most of a glow's box is empty).
//
// Entry (u, v) for u in [-1, width), v in [-1, height) covers the block whose
// top-left pixel is (u, v), cut to the picture; blocks a sample cut to a
// sheet frame reads are always inside that, so the answer stays safe there.
// A plain value built from one Image; it does not follow later changes of it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

class CoverageMask {
public:
    CoverageMask() = default;
    explicit CoverageMask(const Image& image);

    [[nodiscard]] bool empty() const { return blocks_.empty(); }
    // REQUIRES: !empty(), -1 <= u < width, -1 <= v < height of the image.
    [[nodiscard]] bool anyVisible(int u, int v) const {
        return blocks_[std::size_t(v + 1) * std::size_t(stride_) + std::size_t(u + 1)] != 0;
    }

private:
    int stride_ = 0;
    std::vector<uint8_t> blocks_;
};

}  // namespace engine
