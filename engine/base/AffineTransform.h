#pragma once
// AffineTransform: a 2D affine map  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
// Nodes compose these from the root down to map their local space to the world.
#include "engine/base/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // this ∘ inner: first `inner`, then this.
    [[nodiscard]] constexpr AffineTransform concat(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The inverse map; identity when this one is singular (a node scaled to 0
    // has no inverse, and touches on it land nowhere useful anyway).
    [[nodiscard]] AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float id = 1 / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Bounding box of `r` once mapped.
    [[nodiscard]] Rect applyToRect(const Rect& r) const;
    [[nodiscard]] constexpr bool operator==(const AffineTransform&) const = default;

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
