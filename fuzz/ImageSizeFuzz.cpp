// Fuzz target: the picture header reader, which sizes textures before their
// pixels are decoded. An accepted size is positive and within the engine's
// int sizes; a refused input leaves the outputs as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/ImageSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    constexpr int kUntouchedWidth = -7;
    constexpr int kUntouchedHeight = -9;
    int width = kUntouchedWidth;
    int height = kUntouchedHeight;
    if (engine::readImageSize(bytes, &width, &height)) {
        constexpr int kLargestSide = 1 << 30;
        if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) std::abort();
    } else if (width != kUntouchedWidth || height != kUntouchedHeight) {
        std::abort();
    }
    return 0;
}
