#pragma once
// Sse2Blend: blendTexel() for two samples at once in SSE2's 16-bit lanes,
// shared by the row kernels. Every product and sum stays below 65536 and
// every shift drops the same bits as blendTexel's, so the pixels match it
// bit for bit. Its shortcuts (a transparent or an opaque sample) give what
// the full sums give, so none is taken here: a sample whose alpha is 0
// leaves its pixel as it was.
//
// Only on targets with SSE2; the kernels fall back to blendTexel elsewhere.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

#include "backend/RowSource.h"

namespace engine {

inline __m128i loadTwoTexels(const uint8_t* at) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
}

// The tint, factor by factor, in the pixel's lane order b, g, r, a for both samples.
inline __m128i tintLanes(const RowTint& tint) {
    return _mm_set_epi16(short(tint.a), short(tint.r), short(tint.g), short(tint.b), short(tint.a),
                         short(tint.r), short(tint.g), short(tint.b));
}

// Two samples, bytes r, g, b, a each as 16-bit lanes (the first sample in
// lanes 0-3), tinted by `tints` (tintLanes) and blended into out[0] and out[1].
template <bool additive>
inline void blendTwoSamples(__m128i samples, __m128i tints, uint32_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    // Texel lanes r, g, b, a to the pixel's b, g, r, a, then tinted.
    const __m128i ordered =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(samples, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i colour = _mm_srli_epi16(_mm_mullo_epi16(ordered, tints), 8);
    // The weight a + (a >> 7) (0..256) in every lane of its pixel.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i weight = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);

    const __m128i pixels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
    const __m128i weighed = _mm_mullo_epi16(colour, _mm_andnot_si128(alphaLanes, weight));  // alpha lanes: 0
    __m128i result;
    if constexpr (additive) {
        result = _mm_add_epi16(pixels, _mm_srli_epi16(weighed, 8));  // the pack below caps each byte at 255
    } else {
        const __m128i kept = _mm_mullo_epi16(pixels, _mm_sub_epi16(full, weight));
        result =
            _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(kept, weighed), 8), _mm_and_si128(colour, alphaLanes));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(result, result));
}

// True when every texel (bytes r, g, b, a) in `texels` has alpha 0.
inline bool allTransparent(__m128i texels) {
    const __m128i alphas = _mm_and_si128(texels, _mm_set1_epi32(int(0xff000000u)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xffff;
}

}  // namespace engine
#endif
