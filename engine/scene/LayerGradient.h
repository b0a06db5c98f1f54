#pragma once
// LayerGradient: a layer filled with a linear gradient from a start colour
// to an end colour along a direction vector: the start colour at the side
// the vector points away from, the end colour at the side it points to. The
// default vector (0, -1) runs from the top down; (0, 1) from the bottom up.
// Each colour keeps its own alpha; the node's opacity fades both.
// Created autoreleased; owned by the tree once added.
#include "engine/scene/LayerColor.h"

namespace engine {

class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color) { start_ = {color, start_.a}; }
    void setEndColor(const Color3B& color) { end_ = {color, end_.a}; }
    // A zero vector keeps the old one.
    void setVector(const Vec2& vector);

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    LayerGradient() = default;

private:
    Color4B start_;
    Color4B end_;
    Vec2 vector_{0, -1};
};

}  // namespace engine
