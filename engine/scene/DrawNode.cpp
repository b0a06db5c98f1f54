/*
 * Turns each shape into coloured triangles at the moment it is added; draw() then sends the whole
 * list to the renderer in one call. Outlines go through addLine(), which makes two triangles per
 * segment, and filled shapes through addTriangle(). Line width and colour are baked into the
 * vertices, so setLineWidth() affects later shapes only, while the node's tint is applied at draw
 * time.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Autoreleased.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives 255.
Color4B bytes(const Color4F& c) {
    auto channel = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

DrawNode* DrawNode::create() {
    return autoreleasedIfInit(new DrawNode());
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    vertices_.push_back({a, color, {}});
    vertices_.push_back({b, color, {}});
    vertices_.push_back({c, color, {}});
}

void DrawNode::addLine(Vec2 from, Vec2 to, float width, Color4B color) {
    Vec2 along = (to - from).normalized();
    // A line without length still needs a direction, or it would vanish; this way it draws a
    // square of the line's width.
    if (along == Vec2::ZERO) along = Vec2(1, 0);
    Vec2 side = Vec2(-along.y, along.x) * (width / 2);
    // Square caps, so rectangle outlines close at the corners.
    Vec2 cap = along * (width / 2);
    // From (0,0) to (10,0) at width 2 the corners are (-1,1), (-1,-1), (11,-1) and (11,1).
    Vec2 a = from - cap + side;
    Vec2 b = from - cap - side;
    Vec2 c = to + cap - side;
    Vec2 d = to + cap + side;
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    addLine(from, to, lineWidth_, bytes(color));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    addLine(from, to, radius * 2, bytes(color));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    Vec2 p[4] = {origin, {dest.x, origin.y}, dest, {origin.x, dest.y}};
    Color4B c = bytes(color);
    for (int i = 0; i < 4; ++i) addLine(p[i], p[(i + 1) % 4], lineWidth_, c);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    Vec2 p[4] = {origin, {dest.x, origin.y}, dest, {origin.x, dest.y}};
    drawSolidPoly(p, 4, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) return;
    Color4B fill = bytes(fillColor);
    // A fill with no alpha is skipped, leaving an outline alone. Four points give the triangles
    // 0-1-2 and 0-2-3.
    if (fill.a > 0) {
        for (int i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1], fill);
    }
    if (borderWidth > 0) {
        Color4B border = bytes(borderColor);
        for (int i = 0; i < count; ++i) addLine(points[i], points[(i + 1) % count], borderWidth, border);
    }
}

void DrawNode::drawSolidPoly(const Vec2* points, int count, const Color4F& color) {
    drawPolygon(points, count, color, 0, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, bytes(color));
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    if (radius <= 0) return;
    Color4B c = bytes(color);
    // Enough segments that the edge looks round at any size we use.
    int segments = std::clamp(int(radius), 12, 64);
    // Radius 5 gives 12 slices, 40 gives 40, 100 gives 64. The last one ends at the full turn,
    // closing the disc.
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * float(std::numbers::pi) * float(i) / float(segments);
        float a1 = 2 * float(std::numbers::pi) * float(i + 1) / float(segments);
        addTriangle(position, position + Vec2(std::cos(a0), std::sin(a0)) * radius,
                    position + Vec2(std::cos(a1), std::sin(a1)) * radius, c);
    }
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
    if (vertices_.empty() || state.opacity == 0) return;
    const Vertex* source = vertices_.data();
    // The tint goes on a copy: written into vertices_ it would build up frame after frame. An
    // untinted, opaque node sends its vertices directly.
    if (state.opacity != 255 || state.color != Color3B::WHITE) {
        scratch_.assign(vertices_.begin(), vertices_.end());
        for (Vertex& v : scratch_) v.color = drawColor(state, v.color);
        source = scratch_.data();
    }
    renderer.drawTriangles(nullptr, std::span<const Vertex>(source, vertices_.size()), state.transform,
                           state.globalZOrder, blend_);
}

}  // namespace engine
