#include "backend/MixedRow.h"

#include "backend/RowSpan.h"
#include "backend/Sse2Blend.h"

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
void mixPlain(const uint8_t* top, const uint8_t* bottom, uint32_t wu, uint32_t wv, uint32_t* out,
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

// Where one sample reads: its top-left texel and its weights.
struct Sample {
    int u;
    int v;
    uint32_t wu;
    uint32_t wv;

    Sample(int64_t fu, int64_t fv)
        : u(int(fu >> 16)),
          v(int(fv >> 16)),
          wu(uint32_t((fu >> 8) & 0xff)),
          wv(uint32_t((fv >> 8) & 0xff)) {}
};

// A sample at the frame's edge: its four texels, clamped to the frame, mixed one by one.
template <bool additive>
void mixClamped(const RowSource& src, uint32_t* out, int64_t fu, int64_t fv) {
    const Sample s(fu, fv);
    const int u0 = std::clamp(s.u, src.rx0, src.rx1);
    const int u1 = std::clamp(s.u + 1, src.rx0, src.rx1);
    const int v0 = std::clamp(s.v, src.ry0, src.ry1);
    const int v1 = std::clamp(s.v + 1, src.ry0, src.ry1);
    const uint32_t block[4] = {src.texelAt(u0, v0), src.texelAt(u1, v0), src.texelAt(u0, v1),
                               src.texelAt(u1, v1)};
    const auto* bytes = reinterpret_cast<const uint8_t*>(block);
    mixPlain<additive>(bytes, bytes + 8, s.wu, s.wv, out, src.tint);
}

// The plain kernel: every sample clamped to the frame.
template <bool additive>
void plainRow(const RowSource& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du,
              int64_t dv) {
    for (int i = 0; i < count; ++i, ++out, fu += du, fv += dv) {
        if (src.mayShow(fu, fv)) mixClamped<additive>(src, out, fu, fv);
    }
}

#if defined(__SSE2__)
// mixPlain for two samples at once (see Sse2Blend.h): A's sums in lanes 0-3,
// B's in 4-7, each the same as mixPlain's.
template <bool additive>
void mixTwoSse2(const uint8_t* topA, const uint8_t* bottomA, const Sample& a, const uint8_t* topB,
                const uint8_t* bottomB, const Sample& b, uint32_t* out, __m128i tints) {
    // Texels A00 A10 B00 B10, and the row below.
    const __m128i top = _mm_unpacklo_epi64(loadTwoTexels(topA), loadTwoTexels(topB));
    const __m128i bottom = _mm_unpacklo_epi64(loadTwoTexels(bottomA), loadTwoTexels(bottomB));
    if (allTransparent(_mm_or_si128(top, bottom))) return;

    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    // Left texels of both samples in one register, right ones in another.
    const __m128i topSorted = _mm_shuffle_epi32(top, _MM_SHUFFLE(3, 1, 2, 0));
    const __m128i bottomSorted = _mm_shuffle_epi32(bottom, _MM_SHUFFLE(3, 1, 2, 0));
    const auto weights = [](uint32_t forA, uint32_t forB) {
        return _mm_set_epi16(short(forB), short(forB), short(forB), short(forB), short(forA), short(forA),
                             short(forA), short(forA));
    };
    const auto lerp = [&](__m128i from, __m128i to, __m128i w) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(from, _mm_sub_epi16(full, w)), _mm_mullo_epi16(to, w)), 8);
    };
    const __m128i across = weights(a.wu, b.wu);
    const __m128i upper =
        lerp(_mm_unpacklo_epi8(topSorted, zero), _mm_unpackhi_epi8(topSorted, zero), across);
    const __m128i lower =
        lerp(_mm_unpacklo_epi8(bottomSorted, zero), _mm_unpackhi_epi8(bottomSorted, zero), across);
    blendTwoSamples<additive>(lerp(upper, lower, weights(a.wv, b.wv)), tints, out);
}
#endif

// The samples [from, to) of a row, every one with all four texels inside the
// frame: no clamping, and on SSE2 two pixels per pass.
template <bool additive>
void insideRun(const RowSource& src, uint32_t* out, int from, int to, int64_t fu, int64_t fv, int64_t du,
               int64_t dv) {
    const size_t down = size_t(src.stride) * 4;
    const CoverageMask* mask = src.coverage;
    const auto shows = [mask](const Sample& s) { return !mask || mask->anyVisible(s.u, s.v); };
    // A glow's row is mostly empty at both ends: trim those before the loop.
    while (from < to && !shows(Sample(fu + du * from, fv + dv * from))) ++from;
    while (to > from && !shows(Sample(fu + du * (to - 1), fv + dv * (to - 1)))) --to;
    int i = from;
    fu += du * from;
    fv += dv * from;
#if defined(__SSE2__)
    const __m128i tints = tintLanes(src.tint);
    for (; i + 1 < to; i += 2, fu += 2 * du, fv += 2 * dv) {
        const Sample a(fu, fv);
        const Sample b(fu + du, fv + dv);
        if (!shows(a) && !shows(b)) continue;
        const uint8_t* atA = src.texelPointer(a.u, a.v);
        const uint8_t* atB = src.texelPointer(b.u, b.v);
        mixTwoSse2<additive>(atA, atA + down, a, atB, atB + down, b, out + i, tints);
    }
#endif
    for (; i < to; ++i, fu += du, fv += dv) {
        const Sample s(fu, fv);
        if (!shows(s)) continue;
        const uint8_t* at = src.texelPointer(s.u, s.v);
        mixPlain<additive>(at, at + down, s.wu, s.wv, out + i, src.tint);
    }
}

// The fastest kernel: the row's inside mixed without clamps, and the few
// samples at the frame's edge clamped.
template <bool additive>
void fastRow(const RowSource& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du, int64_t dv) {
    const RowSpan inside =
        RowSpan::inside(fu, du, int64_t(src.rx0) << 16, int64_t(src.rx1) << 16, count)
            .overlap(RowSpan::inside(fv, dv, int64_t(src.ry0) << 16, int64_t(src.ry1) << 16, count));
    const int insideFrom = inside.empty() ? count : inside.first;
    const int insideTo = inside.empty() ? count : inside.end;
    const auto clamped = [&](int i) {
        const int64_t u = fu + du * i;
        const int64_t v = fv + dv * i;
        if (src.mayShow(u, v)) mixClamped<additive>(src, out + i, u, v);
    };
    for (int i = 0; i < insideFrom; ++i) clamped(i);
    insideRun<additive>(src, out, insideFrom, insideTo, fu, fv, du, dv);
    for (int i = insideTo; i < count; ++i) clamped(i);
}

template <bool additive>
void mixRow(const RowSource& src, RowKernel kernel, uint32_t* out, int count, int64_t fu, int64_t fv,
            int64_t du, int64_t dv) {
    if (kernel == RowKernel::Plain)
        plainRow<additive>(src, out, count, fu, fv, du, dv);
    else
        fastRow<additive>(src, out, count, fu, fv, du, dv);
}

}  // namespace

void blendMixedRow(const RowSource& source, bool additive, uint32_t* out, int count, int64_t fu, int64_t fv,
                   int64_t du, int64_t dv, RowKernel kernel) {
    if (additive)
        mixRow<true>(source, kernel, out, count, fu, fv, du, dv);
    else
        mixRow<false>(source, kernel, out, count, fu, fv, du, dv);
}

}  // namespace engine
