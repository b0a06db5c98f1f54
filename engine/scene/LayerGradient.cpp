/*
 * Fills a layer with a linear blend by colouring only its four corners. The direction vector is
 * turned into a blend factor per corner at each draw, so changes to colours, vector or size need
 * no further update call.
 */
#include "engine/scene/LayerGradient.h"

#include <algorithm>

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    Size size = director().getWinSize();
    return autoreleasedIfInit(new LayerGradient(), [&](LayerGradient& layer) {
        // White at full opacity is the neutral node colour, leaving the gradient's own colours to
        // show.
        if (!layer.initWithColor({255, 255, 255, 255}, size.width, size.height)) return false;
        layer.start_ = start;
        layer.end_ = end;
        layer.setVector(vector);
        return true;
    });
}

void LayerGradient::setVector(const Vec2& vector) {
    // Length does not affect the picture, because draw rescales by the corners' range.
    if (vector.length() > 0) vector_ = vector.normalized();
}

void LayerGradient::draw(Renderer& renderer, const DrawState& state) {
    const Size& size = getContentSize();
    if (state.opacity == 0 || size.width <= 0 || size.height <= 0) return;
    Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    // Each corner's place along the vector, from 0 (start) to 1 (end).
    float along[4];
    for (int i = 0; i < 4; ++i) along[i] = corners[i].x * vector_.x + corners[i].y * vector_.y;
    float lo = *std::min_element(along, along + 4);
    float hi = *std::max_element(along, along + 4);
    Color4B colors[4];
    for (int i = 0; i < 4; ++i) {
        // A 100 by 200 layer with vector (0, -1) has corner values 0, 0, -200, -200, so the bottom
        // corners get 1 and the top ones 0. Equal extremes would divide by zero, hence the
        // fallback.
        float t = hi > lo ? (along[i] - lo) / (hi - lo) : 0;
        // Adding 0.5 before truncation rounds to nearest: halfway from 0 to 255 gives 128.
        auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t + 0.5f); };
        colors[i] = drawColor(state, {mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b),
                                      mix(start_.a, end_.a)});
    }
    Vertex v[6] = {{corners[0], colors[0], {}}, {corners[1], colors[1], {}}, {corners[2], colors[2], {}},
                   {corners[0], colors[0], {}}, {corners[2], colors[2], {}}, {corners[3], colors[3], {}}};
    renderer.drawTriangles(nullptr, v, state.transform, state.globalZOrder);
}

}  // namespace engine
