#pragma once
// RowSource: what the rasteriser's row loops read a picture through, and the
// one-texel tint and blend they share. A row of samples steps through the
// picture in 16.16 fixed point; these pieces know nothing of quads.
//
// Nothing is owned: the texels, the mask and the pixels must stay valid for
// the call. No state is kept, so rows of one target may be drawn at once
// from several threads as long as they do not overlap.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "backend/CoverageMask.h"

namespace engine {

// The tint with each factor one up, so that (x * factor) >> 8 scales by factor / 255.
struct RowTint {
    uint32_t r;
    uint32_t g;
    uint32_t b;
    uint32_t a;
};

// The picture as one row of samples reads it: its texels (bytes r, g, b, a),
// the frame [rx0, rx1] x [ry0, ry1] that sampling stays inside, the frame's
// coverage (may be null) and the tint.
struct RowSource {
    const uint8_t* texels;
    int stride;
    int rx0;
    int ry0;
    int rx1;
    int ry1;
    const CoverageMask* coverage;
    RowTint tint;

    // False only where the 2 x 2 block at 16.16 point (fu, fv) is sure to be transparent.
    [[nodiscard]] bool mayShow(int64_t fu, int64_t fv) const {
        return !coverage || coverage->anyVisible(std::clamp(int(fu >> 16), rx0 - 1, rx1),
                                                 std::clamp(int(fv >> 16), ry0 - 1, ry1));
    }

    [[nodiscard]] const uint8_t* texelPointer(int x, int y) const {
        return texels + (size_t(y) * size_t(stride) + size_t(x)) * 4;
    }

    [[nodiscard]] uint32_t texelAt(int x, int y) const {
        uint32_t word;  // little-endian: r is the low byte
        std::memcpy(&word, texelPointer(x, y), 4);
        return word;
    }
};

// Which code draws a row. Both give the same pixels bit for bit; tests hold
// the fast one to the plain one.
enum class RowKernel {
    Plain,    // every sample clamped to the frame, one pixel at a time, portable code
    Fastest,  // the frame's inside without clamps, and vector code where the target has it
};

// All four bytes of a and b mixed at once, two per multiply; w (0..256) is b's weight.
inline uint32_t lerpTexel(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// Tints one texel (bytes r, g, b, a) and blends it into an ARGB pixel.
template <bool additive>
inline void blendTexel(uint32_t texel, uint32_t* out, const RowTint& tint) {
    const uint32_t a = ((texel >> 24) * tint.a) >> 8;
    if (a == 0) return;
    const uint32_t r = ((texel & 0xff) * tint.r) >> 8;
    const uint32_t g = (((texel >> 8) & 0xff) * tint.g) >> 8;
    const uint32_t b = (((texel >> 16) & 0xff) * tint.b) >> 8;
    const uint32_t d = *out;
    const uint32_t weight = a + (a >> 7);  // 0..256
    if constexpr (additive) {
        const auto add = [&](uint32_t value, int shift) {
            return std::min(255u, ((d >> shift) & 0xff) + ((value * weight) >> 8)) << shift;
        };
        *out = (d & 0xff000000u) | add(r, 16) | add(g, 8) | add(b, 0);
    } else if (weight == 256) {
        // Opaque (a sprite's body): what the mix below gives, without it.
        *out = 0xff000000u | (r << 16) | (g << 8) | b;
    } else {
        const uint32_t colour = lerpTexel(d, (r << 16) | (g << 8) | b, weight) & 0x00ffffffu;
        const uint32_t alpha = a + (((d >> 24) * (256 - weight)) >> 8);
        *out = (alpha << 24) | colour;
    }
}

}  // namespace engine
