/*
 * Fills, reads and writes pixel bytes; at() and set() compute the same row-by-row index.
 */
#include "engine/media/Image.h"

#include <cassert>
#include <cstddef>

namespace engine {

using std::size_t;

Image::Image(int w, int h, Color4B fill) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    // Widened to size_t before multiplying, so the product is not computed in int.
    pixels.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Color4B Image::at(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // In an image 10 wide, x 3, y 2 is pixel 23, whose red byte is at 92.
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Color4B color) {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

}  // namespace engine
