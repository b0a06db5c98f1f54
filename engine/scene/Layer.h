#pragma once
// Layer: a plain node the size of the visible screen whose bottom-left
// corner sits at its position whatever its anchor. Screens and overlays are
// layers. Created autoreleased; owned by the tree once added.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
