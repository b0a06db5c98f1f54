#include "backend/MixedRow.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// A texel's four bytes spread into 16-bit lanes of one word (r, b, g, a from
// the low end), so one multiply weighs all four as lerpTexel() does two.
uint64_t spread(uint32_t texel) {
    return (texel & 0x00ff00ffu) | (uint64_t(texel & 0xff00ff00u) << 24);
}

uint32_t gather(uint64_t lanes) {
    return uint32_t(lanes & 0x00ff00ffu) | (uint32_t(lanes >> 24) & 0xff00ff00u);
}

// lerpTexel() on spread texels: the same sums per byte, so the same result.
uint64_t lerpSpread(uint64_t a, uint64_t b, uint64_t w) {
    return ((a * (256 - w) + b * w) >> 8) & 0x00ff00ff00ff00ffull;
}

// Mixes the texel pairs at `top` and `bottom` (two texels side by side each)
// with weights wu, wv (0..255) and blends the result into *out.
template <bool additive>
struct PortableMix {
    static void blend(const uint8_t* top, const uint8_t* bottom, uint32_t wu, uint32_t wv, uint32_t* out,
                      const RowTint& tint) {
        uint32_t c00, c10, c01, c11;
        std::memcpy(&c00, top, 4);
        std::memcpy(&c10, top + 4, 4);
        std::memcpy(&c01, bottom, 4);
        std::memcpy(&c11, bottom + 4, 4);
        if (((c00 | c10 | c01 | c11) >> 24) == 0) return;
        const uint64_t upper = lerpSpread(spread(c00), spread(c10), wu);
        const uint64_t lower = lerpSpread(spread(c01), spread(c11), wu);
        blendTexel<additive>(gather(lerpSpread(upper, lower, wv)), out, tint);
    }
};

#if defined(__SSE2__)
// The same sums as PortableMix and blendTexel in 16-bit lanes: every product
// and sum stays below 65536 and every shift drops the same bits, so the
// pixels match bit for bit. blendTexel's shortcuts (a transparent or an
// opaque sample) give what the full sums give, so none is taken here.
template <bool additive>
struct Sse2Mix {
    static void blend(const uint8_t* top, const uint8_t* bottom, uint32_t wu, uint32_t wv, uint32_t* out,
                      const RowTint& tint) {
        const __m128i upper8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
        const __m128i lower8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom));
        const __m128i alphas = _mm_and_si128(_mm_or_si128(upper8, lower8), _mm_set1_epi32(int(0xff000000u)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xffff) return;

        const __m128i zero = _mm_setzero_si128();
        // Lanes 0-3 the left texel, 4-7 the right one; weighed and summed across.
        const __m128i across = _mm_set_epi16(short(wu), short(wu), short(wu), short(wu), short(256 - wu),
                                             short(256 - wu), short(256 - wu), short(256 - wu));
        const __m128i upper = _mm_mullo_epi16(_mm_unpacklo_epi8(upper8, zero), across);
        const __m128i lower = _mm_mullo_epi16(_mm_unpacklo_epi8(lower8, zero), across);
        const __m128i upperMix = _mm_srli_epi16(_mm_add_epi16(upper, _mm_srli_si128(upper, 8)), 8);
        const __m128i lowerMix = _mm_srli_epi16(_mm_add_epi16(lower, _mm_srli_si128(lower, 8)), 8);
        const __m128i down = _mm_set_epi16(short(wv), short(wv), short(wv), short(wv), short(256 - wv),
                                           short(256 - wv), short(256 - wv), short(256 - wv));
        const __m128i rows = _mm_mullo_epi16(_mm_unpacklo_epi64(upperMix, lowerMix), down);
        const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(rows, _mm_srli_si128(rows, 8)), 8);

        // Texel lanes r, g, b, a to the pixel's b, g, r, a, then tinted.
        const __m128i ordered = _mm_shufflelo_epi16(mixed, _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i tints = _mm_set_epi16(0, 0, 0, 0, short(tint.a), short(tint.r), short(tint.g), short(tint.b));
        const __m128i colour = _mm_srli_epi16(_mm_mullo_epi16(ordered, tints), 8);
        // The weight a + (a >> 7) (0..256) in every lane, worked out in the
        // lanes so the pixel never waits on a trip through a scalar register.
        const __m128i alpha = _mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i weight = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
        const __m128i colourLanes = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1);
        const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);

        const __m128i pixel = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(*out)), zero);
        const __m128i weighed = _mm_mullo_epi16(colour, _mm_and_si128(weight, colourLanes));  // alpha lane: 0
        __m128i result;
        if constexpr (additive) {
            result = _mm_add_epi16(pixel, _mm_srli_epi16(weighed, 8));  // the pack below caps each byte at 255
        } else {
            const __m128i kept = _mm_mullo_epi16(pixel, _mm_sub_epi16(_mm_set1_epi16(256), weight));
            result = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(kept, weighed), 8), _mm_and_si128(colour, alphaLane));
        }
        *out = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(result, result)));
    }
};
#endif

template <class Mix>
void mixRow(const RowSource& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du, int64_t dv) {
    // A glow's row is mostly empty at both ends: trim those before the loop,
    // whose test per pixel is harder to predict.
    while (count > 0 && !src.mayShow(fu, fv)) {
        ++out;
        --count;
        fu += du;
        fv += dv;
    }
    while (count > 0 && !src.mayShow(fu + du * (count - 1), fv + dv * (count - 1))) --count;
    const size_t down = size_t(src.stride) * 4;
    for (int i = 0; i < count; ++i, ++out, fu += du, fv += dv) {
        if (!src.mayShow(fu, fv)) continue;
        const int iu = int(fu >> 16);
        const int iv = int(fv >> 16);
        const auto wu = uint32_t((fu >> 8) & 0xff);
        const auto wv = uint32_t((fv >> 8) & 0xff);
        if (iu >= src.rx0 && iu < src.rx1 && iv >= src.ry0 && iv < src.ry1) {
            // Inside the frame: the four are neighbours in memory, no clamping.
            const uint8_t* at = src.texels + (size_t(iv) * size_t(src.stride) + size_t(iu)) * 4;
            Mix::blend(at, at + down, wu, wv, out, src.tint);
        } else {
            const int u0 = std::clamp(iu, src.rx0, src.rx1);
            const int u1 = std::clamp(iu + 1, src.rx0, src.rx1);
            const int v0 = std::clamp(iv, src.ry0, src.ry1);
            const int v1 = std::clamp(iv + 1, src.ry0, src.ry1);
            const uint32_t block[4] = {src.texelAt(u0, v0), src.texelAt(u1, v0), src.texelAt(u0, v1),
                                       src.texelAt(u1, v1)};
            const auto* bytes = reinterpret_cast<const uint8_t*>(block);
            Mix::blend(bytes, bytes + 8, wu, wv, out, src.tint);
        }
    }
}

template <template <bool> class Mix>
void mixRowIn(const RowSource& source, bool additive, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du,
              int64_t dv) {
    if (additive) mixRow<Mix<true>>(source, out, count, fu, fv, du, dv);
    else mixRow<Mix<false>>(source, out, count, fu, fv, du, dv);
}

}  // namespace

void blendMixedRow(const RowSource& source, bool additive, uint32_t* out, int count, int64_t fu, int64_t fv,
                   int64_t du, int64_t dv, MixKernel kernel) {
#if defined(__SSE2__)
    if (kernel == MixKernel::Fastest) {
        mixRowIn<Sse2Mix>(source, additive, out, count, fu, fv, du, dv);
        return;
    }
#endif
    (void)kernel;
    mixRowIn<PortableMix>(source, additive, out, count, fu, fv, du, dv);
}

}  // namespace engine
