#include "backend/QuadRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backend/MixedRow.h"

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

// One row of `count` pixels from `out`, the samples stepping (du, dv) from
// (fu, fv) in 16.16 texture pixels, each one the nearest texel.
template <bool additive>
void blendNearestRow(const RowSource& src, uint32_t* out, int count, int64_t fu, int64_t fv, int64_t du, int64_t dv) {
    for (int i = 0; i < count; ++i, ++out, fu += du, fv += dv) {
        if (!src.mayShow(fu, fv)) continue;
        const int u = std::clamp(int(fu >> 16), src.rx0, src.rx1);
        const int v = std::clamp(int(fv >> 16), src.ry0, src.ry1);
        blendTexel<additive>(src.texelAt(u, v), out, src.tint);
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

    const RowSource source{image->pixels.data(),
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
        } else {
            blendMixedRow(source, additive, out, count, fu, fv, du, dv);
        }
    }
}

}  // namespace engine
