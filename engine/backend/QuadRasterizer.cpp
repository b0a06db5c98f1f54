#include "backend/QuadRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The x range [from, to) of pixel centres on one row where lo <= a + b * x < hi.
void narrow(double a, double b, double lo, double hi, double& from, double& to) {
    if (std::fabs(b) < 1e-12) {
        if (a < lo || a >= hi) to = from;  // the whole row is outside
        return;
    }
    double p = (lo - a) / b;
    double q = (hi - a) / b;
    if (p > q) std::swap(p, q);
    from = std::max(from, p);
    to = std::min(to, q);
}

uint32_t texelAt(const uint8_t* texels, int stride, int x, int y) {
    uint32_t word;  // bytes r, g, b, a: read little-endian, r is the low byte
    std::memcpy(&word, texels + (size_t(y) * size_t(stride) + size_t(x)) * 4, 4);
    return word;
}

// All four bytes of a and b mixed at once, two per multiply; w (0..256) is b's weight.
uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// A texel's four bytes spread into 16-bit lanes of one word (r, b, g, a from
// the low end), so one multiply weighs all four as lerp() does two.
uint64_t spread(uint32_t texel) {
    return (texel & 0x00ff00ffu) | (uint64_t(texel & 0xff00ff00u) << 24);
}

uint32_t gather(uint64_t lanes) {
    return uint32_t(lanes & 0x00ff00ffu) | (uint32_t(lanes >> 24) & 0xff00ff00u);
}

// lerp() on spread texels: the same sums per byte, so the same result.
uint64_t lerpSpread(uint64_t a, uint64_t b, uint64_t w) {
    return ((a * (256 - w) + b * w) >> 8) & 0x00ff00ff00ff00ffull;
}

// The tint with each factor one up, so that (x * factor) >> 8 scales by factor / 255.
struct Tint {
    uint32_t r;
    uint32_t g;
    uint32_t b;
    uint32_t a;
};

// Tints one sampled texel (bytes r, g, b, a) and blends it into an ARGB pixel
// the way SDL's blend modes do.
template <bool additive>
inline void blendTexel(uint32_t texel, uint32_t* out, const Tint& tint) {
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
        const uint32_t colour = lerp(d, (r << 16) | (g << 8) | b, weight) & 0x00ffffffu;
        const uint32_t alpha = a + (((d >> 24) * (256 - weight)) >> 8);
        *out = (alpha << 24) | colour;
    }
}

// The picture as one row of samples reads it: its texels, the frame that
// sampling stays inside, the frame's coverage (may be null) and the tint.
struct Source {
    const uint8_t* texels;
    int stride;
    int rx0;
    int ry0;
    int rx1;
    int ry1;
    const CoverageMask* coverage;
    Tint tint;

    // False only where the 2 x 2 block at 16.16 point (fu, fv) is sure to be transparent.
    [[nodiscard]] bool mayShow(int64_t fu, int64_t fv) const {
        return !coverage ||
               coverage->anyVisible(std::clamp(int(fu >> 16), rx0 - 1, rx1), std::clamp(int(fv >> 16), ry0 - 1, ry1));
    }
};

// One row of `count` pixels from `out`, the samples stepping (du, dv) from
// (fu, fv) in 16.16 texture pixels, each one the nearest texel.
template <bool additive>
void blendNearestRow(const Source& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du, int64_t dv) {
    for (int i = 0; i < count; ++i, ++out, fu += du, fv += dv) {
        if (!src.mayShow(fu, fv)) continue;
        const int u = std::clamp(int(fu >> 16), src.rx0, src.rx1);
        const int v = std::clamp(int(fv >> 16), src.ry0, src.ry1);
        blendTexel<additive>(texelAt(src.texels, src.stride, u, v), out, src.tint);
    }
}

// The same row with each sample mixed from the four texels around it.
template <bool additive>
void blendMixedRow(const Source& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du, int64_t dv) {
    // A glow's row is mostly empty at both ends: trim those before the loop,
    // whose test per pixel is harder to predict.
    while (count > 0 && !src.mayShow(fu, fv)) {
        ++out;
        --count;
        fu += du;
        fv += dv;
    }
    while (count > 0 && !src.mayShow(fu + du * (count - 1), fv + dv * (count - 1))) --count;
    for (int i = 0; i < count; ++i, ++out, fu += du, fv += dv) {
        if (!src.mayShow(fu, fv)) continue;
        const int iu = int(fu >> 16);
        const int iv = int(fv >> 16);
        uint32_t c00, c10, c01, c11;
        if (iu >= src.rx0 && iu < src.rx1 && iv >= src.ry0 && iv < src.ry1) {
            // Inside the frame: the four are neighbours in memory, no clamping.
            const uint8_t* at = src.texels + (size_t(iv) * size_t(src.stride) + size_t(iu)) * 4;
            const size_t down = size_t(src.stride) * 4;
            std::memcpy(&c00, at, 4);
            std::memcpy(&c10, at + 4, 4);
            std::memcpy(&c01, at + down, 4);
            std::memcpy(&c11, at + down + 4, 4);
        } else {
            const int u0 = std::clamp(iu, src.rx0, src.rx1);
            const int u1 = std::clamp(iu + 1, src.rx0, src.rx1);
            const int v0 = std::clamp(iv, src.ry0, src.ry1);
            const int v1 = std::clamp(iv + 1, src.ry0, src.ry1);
            c00 = texelAt(src.texels, src.stride, u0, v0);
            c10 = texelAt(src.texels, src.stride, u1, v0);
            c01 = texelAt(src.texels, src.stride, u0, v1);
            c11 = texelAt(src.texels, src.stride, u1, v1);
        }
        if (((c00 | c10 | c01 | c11) >> 24) == 0) continue;
        const auto wu = uint64_t((fu >> 8) & 0xff);
        const auto wv = uint64_t((fv >> 8) & 0xff);
        const uint64_t top = lerpSpread(spread(c00), spread(c10), wu);
        const uint64_t bottom = lerpSpread(spread(c01), spread(c11), wu);
        blendTexel<additive>(gather(lerpSpread(top, bottom, wv)), out, src.tint);
    }
}

}  // namespace

void rasterizeQuad(const ArgbPixels& target, PixelBox clip, const RasterQuad& quad) {
    const Image* image = quad.image;
    if (!image || image->empty() || !target.pixels || quad.color.a == 0) return;
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width);
    clip.y1 = std::min(clip.y1, target.height);
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;

    // Sampling stays inside the frame's own pixels, so neighbours on a sheet never bleed in.
    const int rx0 = std::clamp(int(std::lround(quad.region.getMinX())), 0, image->width - 1);
    const int ry0 = std::clamp(int(std::lround(quad.region.getMinY())), 0, image->height - 1);
    const int rx1 = std::clamp(int(std::lround(quad.region.getMaxX())) - 1, rx0, image->width - 1);
    const int ry1 = std::clamp(int(std::lround(quad.region.getMaxY())) - 1, ry0, image->height - 1);

    // Target pixel -> (s, t): invert [sideS sideT].
    const double det = double(quad.sideS.x) * quad.sideT.y - double(quad.sideS.y) * quad.sideT.x;
    if (std::fabs(det) < 1e-9) return;
    const double sx = quad.sideT.y / det;
    const double sy = -quad.sideT.x / det;
    const double tx = -quad.sideS.y / det;
    const double ty = quad.sideS.x / det;
    // (s, t) -> texture pixels, moved half a texel so that integer parts name
    // the top-left texel of the four that are mixed.
    const double ux = quad.texSideS.x * sx + quad.texSideT.x * tx;
    const double vx = quad.texSideS.y * sx + quad.texSideT.y * tx;

    // A mirror or quarter turn at scale 1 lands on whole pixels, as SDL's
    // copies do, so it shows the picture's own pixels rather than a blur.
    const double uy = quad.texSideS.x * sy + quad.texSideT.x * ty;
    const double vy = quad.texSideS.y * sy + quad.texSideT.y * ty;
    const auto whole = [](double step) { return std::fabs(step - std::round(step)) < 1e-4; };
    Vec2 origin = quad.origin;
    if (whole(ux) && whole(uy) && whole(vx) && whole(vy)) {
        origin = {std::round(origin.x), std::round(origin.y)};
    }

    float minY = std::min({origin.y, origin.y + quad.sideS.y, origin.y + quad.sideT.y,
                           origin.y + quad.sideS.y + quad.sideT.y});
    float maxY = std::max({origin.y, origin.y + quad.sideS.y, origin.y + quad.sideT.y,
                           origin.y + quad.sideS.y + quad.sideT.y});
    const int rowFrom = std::max(clip.y0, int(std::floor(minY)));
    const int rowTo = std::min(clip.y1, int(std::ceil(maxY)));

    const Source source{image->pixels.data(),
                        image->width,
                        rx0,
                        ry0,
                        rx1,
                        ry1,
                        quad.coverage && !quad.coverage->empty() ? quad.coverage : nullptr,
                        {quad.color.r + 1u, quad.color.g + 1u, quad.color.b + 1u, quad.color.a + 1u}};
    const bool additive = quad.blend == BlendMode::Additive;

    // 16.16 fixed point steps along a row.
    const auto du = int64_t(std::llround(ux * 65536));
    const auto dv = int64_t(std::llround(vx * 65536));
    for (int y = rowFrom; y < rowTo; ++y) {
        const double cy = y + 0.5 - origin.y;
        // s and t along this row, as functions of the pixel centre's x.
        const double s0 = sy * cy - sx * origin.x;
        const double t0 = ty * cy - tx * origin.x;
        double from = clip.x0 + 0.5;
        double to = clip.x1 + 0.5;
        narrow(s0, sx, 0, 1, from, to);
        narrow(t0, tx, 0, 1, from, to);
        const int xFrom = std::max(clip.x0, int(std::ceil(from - 0.5)));
        const int xTo = std::min(clip.x1, int(std::ceil(to - 0.5)));
        if (xFrom >= xTo) continue;

        const double cx = xFrom + 0.5;
        const double s = s0 + sx * cx;
        const double t = t0 + tx * cx;
        const double u = quad.texOrigin.x + quad.texSideS.x * s + quad.texSideT.x * t - 0.5;
        const double v = quad.texOrigin.y + quad.texSideS.y * s + quad.texSideT.y * t - 0.5;
        int64_t fu = int64_t(std::floor(u * 65536));
        int64_t fv = int64_t(std::floor(v * 65536));
        uint32_t* out = target.pixels + size_t(y) * size_t(target.pitch) + xFrom;
        const int count = xTo - xFrom;
        if (((fu | fv | du | dv) & 0xffff) == 0) {
            // Every sample falls on a texel centre (a mirror or a quarter turn
            // at scale 1): one texel each, exactly what mixing would give.
            if (additive) blendNearestRow<true>(source, out, count, fu, fv, du, dv);
            else blendNearestRow<false>(source, out, count, fu, fv, du, dv);
        } else if (additive) {
            blendMixedRow<true>(source, out, count, fu, fv, du, dv);
        } else {
            blendMixedRow<false>(source, out, count, fu, fv, du, dv);
        }
    }
}

}  // namespace engine
