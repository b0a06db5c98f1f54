#pragma once
// LayerColor: a layer that fills its content rectangle with one colour. The
// colour's alpha is the node's opacity (setOpacity changes it; fades work on
// it), its RGB the node's colour. The size is the visible screen unless
// given. Created autoreleased; owned by the tree once added.
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black, the size of the visible screen.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);
};

}  // namespace engine
