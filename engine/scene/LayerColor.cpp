/*
 * Fills a layer's rectangle with one colour by splitting it into two triangles. The factories end
 * in initWithColor, which keeps the colour as node state, so draw reads the current values each
 * time.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = director().getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return autoreleasedIfInit(new LayerColor(),
                              [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    // The alpha lives on as the node's opacity; setColor takes only the RGB part.
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    const Size& size = getContentSize();
    // A fully faded or empty layer sends nothing to the renderer.
    if (state.opacity == 0 || size.width <= 0 || size.height <= 0) return;
    Color4B c = drawColor(state);
    // Both triangles share the diagonal from (0, 0) to (width, height), in the node's own space;
    // state.transform places them.
    Vertex v[6] = {{{0, 0}, c, {}}, {{size.width, 0}, c, {}},           {{size.width, size.height}, c, {}},
                   {{0, 0}, c, {}}, {{size.width, size.height}, c, {}}, {{0, size.height}, c, {}}};
    renderer.drawTriangles(nullptr, v, state.transform, state.globalZOrder);
}

}  // namespace engine
