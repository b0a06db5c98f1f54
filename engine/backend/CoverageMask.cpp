#include "backend/CoverageMask.h"

namespace engine {

CoverageMask::CoverageMask(const Image& image) {
    if (image.empty()) return;
    const int w = image.width;
    const int h = image.height;
    // Which single pixels show, with a transparent border all round.
    std::vector<uint8_t> shows(std::size_t(w + 2) * std::size_t(h + 2), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            shows[std::size_t(y + 1) * std::size_t(w + 2) + std::size_t(x + 1)] =
                image.pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3];
        }
    }
    stride_ = w + 1;
    blocks_.assign(std::size_t(w + 1) * std::size_t(h + 1), 0);
    // Block (u, v) is pixels u..u+1, v..v+1: in `shows` that is (u+1..u+2, v+1..v+2).
    for (int v = -1; v < h; ++v) {
        const uint8_t* top = shows.data() + std::size_t(v + 1) * std::size_t(w + 2);
        const uint8_t* bottom = top + (w + 2);
        uint8_t* out = blocks_.data() + std::size_t(v + 1) * std::size_t(stride_);
        for (int u = -1; u < w; ++u) {
            const std::size_t i = std::size_t(u + 1);
            out[i] = (top[i] | top[i + 1] | bottom[i] | bottom[i + 1]) != 0;
        }
    }
}

}  // namespace engine
