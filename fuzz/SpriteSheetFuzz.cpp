// Fuzz target: the sprite-sheet reader. Every frame it accepts has a finite,
// positive size within range, and finite offset and source size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/media/SpriteSheet.h"

namespace {

bool usable(float value) {
    return std::isfinite(value) && std::fabs(value) <= engine::SpriteSheet::kMaxExtent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SpriteSheet sheet;
    if (!sheet.read(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    for (const engine::SpriteSheet::Frame& frame : sheet.frames()) {
        if (!frame.geometry) continue;
        if (!sheet.formatReadable()) std::abort();
        const engine::SpriteSheet::Geometry& g = *frame.geometry;
        for (float value : {g.rect.origin.x, g.rect.origin.y, g.rect.size.width, g.rect.size.height,
                            g.offset.x, g.offset.y, g.source.width, g.source.height}) {
            if (!usable(value)) std::abort();
        }
        if (g.rect.size.width <= 0 || g.rect.size.height <= 0 || g.source.width <= 0 || g.source.height <= 0)
            std::abort();
    }
    return 0;
}
