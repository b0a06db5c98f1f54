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

// Bytes r, g, b, a of a texel, read as one little-endian word.
constexpr int kR = 0, kG = 8, kB = 16, kA = 24;

uint32_t texelAt(const uint8_t* texels, int stride, int x, int y) {
    uint32_t word;
    std::memcpy(&word, texels + (size_t(y) * size_t(stride) + size_t(x)) * 4, 4);
    return word;
}

uint32_t channel(uint32_t texel, int shift) { return (texel >> shift) & 0xff; }

// Straight-alpha bilinear mix of one channel of four texels; weights in 1/256.
uint32_t mix(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wu, uint32_t wv, int shift) {
    uint32_t top = channel(c00, shift) * (256 - wu) + channel(c10, shift) * wu;
    uint32_t bottom = channel(c01, shift) * (256 - wu) + channel(c11, shift) * wu;
    return (top * (256 - wv) + bottom * wv + 32768) >> 16;
}

uint32_t times(uint32_t value, uint32_t factor) { return (value * factor + 127) / 255; }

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

    float minY = std::min({quad.origin.y, quad.origin.y + quad.sideS.y, quad.origin.y + quad.sideT.y,
                           quad.origin.y + quad.sideS.y + quad.sideT.y});
    float maxY = std::max({quad.origin.y, quad.origin.y + quad.sideS.y, quad.origin.y + quad.sideT.y,
                           quad.origin.y + quad.sideS.y + quad.sideT.y});
    const int rowFrom = std::max(clip.y0, int(std::floor(minY)));
    const int rowTo = std::min(clip.y1, int(std::ceil(maxY)));

    const uint32_t modR = quad.color.r;
    const uint32_t modG = quad.color.g;
    const uint32_t modB = quad.color.b;
    const uint32_t modA = quad.color.a;
    const bool additive = quad.blend == BlendMode::Additive;
    const uint8_t* texels = image->pixels.data();
    const int stride = image->width;

    for (int y = rowFrom; y < rowTo; ++y) {
        const double cy = y + 0.5 - quad.origin.y;
        // s and t along this row, as functions of the pixel centre's x.
        const double s0 = sy * cy - sx * quad.origin.x;
        const double t0 = ty * cy - tx * quad.origin.x;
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
        // 16.16 fixed point steps along the row.
        int64_t fu = int64_t(std::floor(u * 65536));
        int64_t fv = int64_t(std::floor(v * 65536));
        const auto du = int64_t(std::llround(ux * 65536));
        const auto dv = int64_t(std::llround(vx * 65536));
        uint32_t* out = target.pixels + size_t(y) * size_t(target.pitch) + xFrom;
        for (int x = xFrom; x < xTo; ++x, ++out, fu += du, fv += dv) {
            const int iu = int(fu >> 16);
            const int iv = int(fv >> 16);
            const int u0 = std::clamp(iu, rx0, rx1);
            const int u1 = std::clamp(iu + 1, rx0, rx1);
            const int v0 = std::clamp(iv, ry0, ry1);
            const int v1 = std::clamp(iv + 1, ry0, ry1);
            const uint32_t c00 = texelAt(texels, stride, u0, v0);
            const uint32_t c10 = texelAt(texels, stride, u1, v0);
            const uint32_t c01 = texelAt(texels, stride, u0, v1);
            const uint32_t c11 = texelAt(texels, stride, u1, v1);
            // Most of a glow's box is empty: skip it before any arithmetic.
            if (((c00 | c10 | c01 | c11) >> kA) == 0) continue;
            const auto wu = uint32_t((fu >> 8) & 0xff);
            const auto wv = uint32_t((fv >> 8) & 0xff);
            const uint32_t a = times(mix(c00, c10, c01, c11, wu, wv, kA), modA);
            if (a == 0) continue;
            const uint32_t r = times(mix(c00, c10, c01, c11, wu, wv, kR), modR);
            const uint32_t g = times(mix(c00, c10, c01, c11, wu, wv, kG), modG);
            const uint32_t b = times(mix(c00, c10, c01, c11, wu, wv, kB), modB);
            const uint32_t d = *out;
            const uint32_t dr = (d >> 16) & 0xff;
            const uint32_t dg = (d >> 8) & 0xff;
            const uint32_t db = d & 0xff;
            const uint32_t da = d >> 24;
            uint32_t nr, ng, nb, na;
            if (additive) {
                nr = std::min(255u, dr + times(r, a));
                ng = std::min(255u, dg + times(g, a));
                nb = std::min(255u, db + times(b, a));
                na = da;
            } else {
                const uint32_t keep = 255 - a;
                nr = times(r, a) + times(dr, keep);
                ng = times(g, a) + times(dg, keep);
                nb = times(b, a) + times(db, keep);
                na = a + times(da, keep);
            }
            *out = (na << 24) | (nr << 16) | (ng << 8) | nb;
        }
    }
}

}  // namespace engine
