#include "backend/QuadRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "backend/ExactRow.h"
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

// Texture coordinates, and texels stepped per target pixel, beyond this are
// no picture anyone made: their 16.16 sums would not fit 64 bits.
constexpr double kFarthestTexel = double(1 << 24);

// How target pixels map to the picture.
struct QuadMapping {
    // Target pixel -> (s, t): [sideS sideT] inverted.
    double sx;
    double sy;
    double tx;
    double ty;
    // The texture pixels one target pixel to the right moves by.
    double ux;
    double vx;
    // The same one target pixel down.
    double uy;
    double vy;

    // None for a quad of no area, and for one whose numbers are broken or so
    // far out that the fixed-point walk could not hold them.
    static std::optional<QuadMapping> of(const RasterQuad& quad) {
        const auto finite = [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); };
        if (!finite(quad.origin) || !finite(quad.sideS) || !finite(quad.sideT)) return std::nullopt;
        const auto near = [](Vec2 p) {
            return std::fabs(p.x) <= kFarthestTexel && std::fabs(p.y) <= kFarthestTexel;
        };
        if (!near(quad.texOrigin) || !near(quad.texSideS) || !near(quad.texSideT) ||
            !near(quad.region.origin) || !near(Vec2(quad.region.size.width, quad.region.size.height))) {
            return std::nullopt;
        }
        const double det = double(quad.sideS.x) * quad.sideT.y - double(quad.sideS.y) * quad.sideT.x;
        if (std::fabs(det) < 1e-9) return std::nullopt;
        QuadMapping m{};
        m.sx = quad.sideT.y / det;
        m.sy = -quad.sideT.x / det;
        m.tx = -quad.sideS.y / det;
        m.ty = quad.sideS.x / det;
        m.ux = quad.texSideS.x * m.sx + quad.texSideT.x * m.tx;
        m.vx = quad.texSideS.y * m.sx + quad.texSideT.y * m.tx;
        m.uy = quad.texSideS.x * m.sy + quad.texSideT.x * m.ty;
        m.vy = quad.texSideS.y * m.sy + quad.texSideT.y * m.ty;
        for (double step : {m.ux, m.vx, m.uy, m.vy}) {
            if (!(std::fabs(step) <= kFarthestTexel)) return std::nullopt;
        }
        return m;
    }

    // True when a step along either axis of the target is whole texels.
    [[nodiscard]] bool stepsWholeTexels() const {
        const auto whole = [](double step) { return std::fabs(step - std::round(step)) < 1e-4; };
        return whole(ux) && whole(uy) && whole(vx) && whole(vy);
    }
};

}  // namespace

double rasterWork(const RasterQuad& quad) {
    const double area = std::fabs(double(quad.sideS.x) * quad.sideT.y - double(quad.sideS.y) * quad.sideT.x);
    const std::optional<QuadMapping> mapping = QuadMapping::of(quad);
    if (!mapping) return 0;  // drawn as nothing
    // One texel a pixel is about a third of the work of mixing four.
    return mapping->stepsWholeTexels() ? area / 3 : area;
}

void rasterizeQuad(const ArgbPixels& target, PixelBox clip, const RasterQuad& quad) {
    const Image* image = quad.image;
    if (!image || image->empty() || !target.pixels || quad.color.a == 0) return;
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width);
    clip.y1 = std::min(clip.y1, target.height);
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;

    const std::optional<QuadMapping> mapping = QuadMapping::of(quad);
    if (!mapping) return;
    // Sampling stays inside the frame's own pixels, so neighbours on a sheet never bleed in.
    const int rx0 = std::clamp(int(std::lround(quad.region.getMinX())), 0, image->width - 1);
    const int ry0 = std::clamp(int(std::lround(quad.region.getMinY())), 0, image->height - 1);
    const int rx1 = std::clamp(int(std::lround(quad.region.getMaxX())) - 1, rx0, image->width - 1);
    const int ry1 = std::clamp(int(std::lround(quad.region.getMaxY())) - 1, ry0, image->height - 1);
    const double sx = mapping->sx;
    const double sy = mapping->sy;
    const double tx = mapping->tx;
    const double ty = mapping->ty;
    // A mirror or quarter turn at scale 1 lands on whole pixels, as SDL's
    // copies do, so it shows the picture's own pixels rather than a blur.
    Vec2 origin = quad.origin;
    if (mapping->stepsWholeTexels()) origin = {std::round(origin.x), std::round(origin.y)};

    float minY = std::min(
        {origin.y, origin.y + quad.sideS.y, origin.y + quad.sideT.y, origin.y + quad.sideS.y + quad.sideT.y});
    float maxY = std::max(
        {origin.y, origin.y + quad.sideS.y, origin.y + quad.sideT.y, origin.y + quad.sideS.y + quad.sideT.y});
    // Cut to the clip before becoming integers: a quad may lie far off the target.
    const auto inRows = [&clip](double row) {
        return std::isnan(row) ? clip.y0 : int(std::clamp(row, double(clip.y0), double(clip.y1)));
    };
    const int rowFrom = inRows(std::floor(minY));
    const int rowTo = inRows(std::ceil(maxY));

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
    const auto du = int64_t(std::llround(mapping->ux * 65536));
    const auto dv = int64_t(std::llround(mapping->vx * 65536));
    const auto inColumns = [&clip](double x) {
        return std::isnan(x) ? clip.x0 : int(std::clamp(x, double(clip.x0), double(clip.x1)));
    };
    for (int y = rowFrom; y < rowTo; ++y) {
        const double cy = y + 0.5 - origin.y;
        // s and t along this row, as functions of the pixel centre's x.
        const double s0 = sy * cy - sx * origin.x;
        const double t0 = ty * cy - tx * origin.x;
        double from = clip.x0 + 0.5;
        double to = clip.x1 + 0.5;
        narrow(s0, sx, 0, 1, from, to);
        narrow(t0, tx, 0, 1, from, to);
        const int xFrom = inColumns(std::ceil(from - 0.5));
        const int xTo = inColumns(std::ceil(to - 0.5));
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
            blendExactRow(source, additive, out, count, fu, fv, du, dv);
        } else {
            blendMixedRow(source, additive, out, count, fu, fv, du, dv);
        }
    }
}

}  // namespace engine
