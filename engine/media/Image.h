#pragma once
// Image: pixels in memory, 8-bit RGBA (straight alpha), rows top to bottom.
// A plain value; an empty image has no pixels and a zero size.
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    // A width x height image filled with `fill`; empty for a size <= 0.
    Image(int w, int h, Color4B fill = {0, 0, 0, 0});

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // REQUIRES: 0 <= x < width, 0 <= y < height (y from the top).
    [[nodiscard]] Color4B at(int x, int y) const;
    void set(int x, int y, Color4B color);
};

}  // namespace engine
