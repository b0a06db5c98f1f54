/*
 * Passes geometry around as small float values that are copied freely; the arithmetic and the
 * rectangle tests can run at compile time, while the length functions cannot. A Rect is a corner
 * plus a Size, and its point and overlap tests go through the edge getters, so an edge is computed
 * in one place. Sizes are not normalised: a Rect with a negative width contains no point.
 */
#pragma once
// Small value types of the 2D plane: points and vectors (Vec2), sizes and
// axis-aligned rectangles. Coordinates are in design points with the origin at
// the bottom left, y pointing up.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison, member by member; for computed positions compare distance() with a
    // tolerance instead.
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
    // The zero vector has no direction and gives zero back, which avoids dividing by zero. (3, 4)
    // has length 5 and gives (0.6, 0.8).
    [[nodiscard]] Vec2 normalized() const {
        float l = length();
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    // Only declared here, because Vec2 is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width / 2; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the result. The comparisons are strict, so
    // rectangles that only touch intersect: x from 0 to 10 meets x from 10 to 15, since 10 < 10 is
    // false.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

}  // namespace engine
