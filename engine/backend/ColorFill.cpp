/*
 * Fills a box of the target with one color. The box is cut to the target first, then each row is
 * either overwritten, when the color is opaque and not additive, or blended over what is there.
 */
#include "backend/ColorFill.h"

#include <algorithm>
#include <cstdint>

#include "backend/RowSource.h"
#include "backend/Sse2Blend.h"

namespace engine {
namespace {

template <bool additive>
void fillRows(const ArgbPixels& target, const PixelBox& box, uint32_t texel) {
    const RowTint plain{256, 256, 256, 256};
    const bool opaque = !additive && (texel >> 24) == 255;
    // Red and blue trade places, since a texel has red in its lowest byte and a target pixel has
    // blue there: texel 0xff332211 becomes 0xff112233.
    const uint32_t opaquePixel =
        0xff000000u | ((texel & 0xff) << 16) | (texel & 0xff00) | ((texel >> 16) & 0xff);
#if defined(__SSE2__)
    const __m128i samples = _mm_unpacklo_epi8(_mm_set1_epi32(int(texel)), _mm_setzero_si128());
    const __m128i tints = tintLanes(plain);
#endif
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* out = target.pixels + size_t(y) * size_t(target.pitch) + size_t(box.x0);
        const int count = box.x1 - box.x0;
        if (opaque) {
            std::fill(out, out + count, opaquePixel);
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        // Pixels go in pairs; the loop below takes an odd last one, or the whole row without SSE2.
        for (; x + 2 <= count; x += 2) blendTwoSamples<additive>(samples, tints, out + x);
#endif
        for (; x < count; ++x) blendTexel<additive>(texel, out + x, plain);
    }
}

}  // namespace

void fillColorBox(const ArgbPixels& target, PixelBox box, Color4B color, BlendMode blend) {
    // The ends are exclusive: x from -5 to 10 on a target 8 wide becomes 0 to 8.
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, target.width);
    box.y1 = std::min(box.y1, target.height);
    if (box.x1 <= box.x0 || box.y1 <= box.y0 || color.a == 0) return;
    // Bytes r, g, b, a, as a picture's texels are read.
    const uint32_t texel =
        uint32_t(color.r) | (uint32_t(color.g) << 8) | (uint32_t(color.b) << 16) | (uint32_t(color.a) << 24);
    if (blend == BlendMode::Additive) {
        fillRows<true>(target, box, texel);
    } else {
        fillRows<false>(target, box, texel);
    }
}

}  // namespace engine
