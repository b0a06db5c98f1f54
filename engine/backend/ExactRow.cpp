/*
 * Blends one row of texels into a row of pixels, taking a single texel for each pixel. The texel
 * position starts at (fu, fv) and moves by (du, dv) per pixel, in fixed point with 16 fraction
 * bits. The plain kernel checks and clamps each position; the other splits the row so that the
 * stretch inside the source can be read with a constant byte step.
 */
#include "backend/ExactRow.h"

#include "backend/RowSpan.h"
#include "backend/Sse2Blend.h"

namespace engine {

namespace {

template <bool additive>
void blendClamped(const RowSource& src, uint32_t* out, int64_t fu, int64_t fv) {
    if (!src.mayShow(fu, fv)) return;
    // The shift rounds down, so 2.5 (0x28000) picks texel 2 and -0.5 picks -1, which is then
    // clamped to rx0. Both rx1 and ry1 are the last valid texels, not one past them.
    const int u = std::clamp(int(fu >> 16), src.rx0, src.rx1);
    const int v = std::clamp(int(fv >> 16), src.ry0, src.ry1);
    blendTexel<additive>(src.texelAt(u, v), out, src.tint);
}

template <bool additive>
void plainRow(const RowSource& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du,
              int64_t dv) {
    for (int i = 0; i < count; ++i) blendClamped<additive>(src, out + i, fu + du * i, fv + dv * i);
}

#if defined(__SSE2__)
// The four texels at `at`, `step` bytes apart, in one register. A row of a
// mirror reads them straight from memory in one load and turns them round.
inline __m128i fourTexels(const uint8_t* at, ptrdiff_t step) {
    if (step == 4) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // The first texel has the highest address here, so the load begins 12 bytes lower, at the
    // fourth, and the shuffle reverses the order.
    if (step == -4) {
        return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 12)),
                                 _MM_SHUFFLE(0, 1, 2, 3));
    }
    const auto one = [](const uint8_t* texel) {
        int32_t word;
        std::memcpy(&word, texel, 4);
        return _mm_cvtsi32_si128(word);
    };
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(one(at), one(at + step)),
                              _mm_unpacklo_epi32(one(at + 2 * step), one(at + 3 * step)));
}
#endif

// `count` texels from `at`, `step` bytes apart, blended into out[0..count).
// Their own alphas are the empty test: the mask would cost as much.
template <bool additive>
void insideRun(const RowTint& tint, const uint8_t* at, ptrdiff_t step, uint32_t* out, int count) {
    // Addresses are taken from the index, never stepped past the row's last texel.
    const auto texel = [at, step](int i) { return at + ptrdiff_t(i) * step; };
    int i = 0;
#if defined(__SSE2__)
    const __m128i tints = tintLanes(tint);
    const __m128i zero = _mm_setzero_si128();
    // Ten texels make two groups of four, and the last two go through the single loop below, so no
    // load reaches past the run.
    for (; i + 3 < count; i += 4) {
        const __m128i texels = fourTexels(texel(i), step);
        if (allTransparent(texels)) continue;  // the space around a sprite
        blendTwoSamples<additive>(_mm_unpacklo_epi8(texels, zero), tints, out + i);
        blendTwoSamples<additive>(_mm_unpackhi_epi8(texels, zero), tints, out + i + 2);
    }
#endif
    for (; i < count; ++i) {
        uint32_t word;
        std::memcpy(&word, texel(i), 4);
        blendTexel<additive>(word, out + i, tint);
    }
}

template <bool additive>
void fastRow(const RowSource& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du, int64_t dv) {
    // The upper bounds add 1 because rx1 and ry1 are inclusive. With texels 0 to 7, a start at
    // -1.5 and a step of 1, a row of 12 has pixels 2 to 9 inside; the two at either end are
    // clamped.
    const RowSpan inside =
        RowSpan::inside(fu, du, int64_t(src.rx0) << 16, int64_t(src.rx1 + 1) << 16, count)
            .overlap(RowSpan::inside(fv, dv, int64_t(src.ry0) << 16, int64_t(src.ry1 + 1) << 16, count));
    // With nothing inside, both limits become count, so the first loop does the whole row and the
    // last does nothing.
    const int insideFrom = inside.empty() ? count : inside.first;
    const int insideTo = inside.empty() ? count : inside.end;
    for (int i = 0; i < insideFrom; ++i) blendClamped<additive>(src, out + i, fu + du * i, fv + dv * i);
    if (insideFrom < insideTo) {
        const uint8_t* at =
            src.texelPointer(int((fu + du * insideFrom) >> 16), int((fv + dv * insideFrom) >> 16));
        // A constant step follows the row only if du and dv are whole texels, as their fractions
        // are dropped here. A straight row gives 4, a mirrored one -4, and a quarter turn with dv
        // = 0x10000 gives stride * 4.
        const ptrdiff_t step = (ptrdiff_t(du >> 16) + ptrdiff_t(dv >> 16) * src.stride) * 4;
        insideRun<additive>(src.tint, at, step, out + insideFrom, insideTo - insideFrom);
    }
    for (int i = insideTo; i < count; ++i) blendClamped<additive>(src, out + i, fu + du * i, fv + dv * i);
}

template <bool additive>
void exactRow(const RowSource& src, RowKernel kernel, uint32_t* out, int count, int64_t fu, int64_t fv,
              int64_t du, int64_t dv) {
    if (kernel == RowKernel::Plain)
        plainRow<additive>(src, out, count, fu, fv, du, dv);
    else
        fastRow<additive>(src, out, count, fu, fv, du, dv);
}

}  // namespace

void blendExactRow(const RowSource& source, bool additive, uint32_t* out, int count, int64_t fu, int64_t fv,
                   int64_t du, int64_t dv, RowKernel kernel) {
    // The blend mode is settled once per row, so the pixel loops carry no test for it.
    if (additive)
        exactRow<true>(source, kernel, out, count, fu, fv, du, dv);
    else
        exactRow<false>(source, kernel, out, count, fu, fv, du, dv);
}

}  // namespace engine
