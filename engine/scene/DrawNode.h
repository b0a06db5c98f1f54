#pragma once
// DrawNode: a node that draws vector shapes in its own space: lines,
// rectangle outlines, solid rectangles, polygons with fill and outline,
// triangles, dots. Shapes accumulate until clear(); they draw in the order
// they were added, tinted and faded by the node's displayed colour and
// opacity. Polygons are filled as convex shapes (a fan from the first point).
// Lines are `lineWidth` points wide (1 by default), centred on the path.
// The content size stays as set (zero by default): shapes may lie anywhere.
// Created autoreleased; owned by the tree once added.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void setLineWidth(float width) { lineWidth_ = width > 0 ? width : 1; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line `radius` * 2 points wide.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // The outline of the rectangle with opposite corners origin and dest.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    // Fewer than three points draw nothing. A border width of 0 draws no outline.
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* points, int count, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void clear() { vertices_.clear(); }
    [[nodiscard]] bool isEmpty() const { return vertices_.empty(); }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    DrawNode() = default;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    void addLine(Vec2 from, Vec2 to, float width, Color4B color);

    std::vector<Vertex> vertices_;
    std::vector<Vertex> scratch_;
    float lineWidth_ = 1;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
