#pragma once
// DebugMenuLayer: a development overlay - a dimmed full-screen layer that
// blocks everything beneath it until its close button removes it. No screen
// of the game opens it; developer builds open it with a key (DebugMenuKey).
//
// Owned by the tree once added. Main thread only.
#include "engine/scene/LayerColor.h"

class DebugMenuLayer : public engine::LayerColor {
public:
    static constexpr const char* kCloseImage = "res/Stage/GUI/Item/btn_close.png";

    // Null only when the base layer cannot be made; without its picture the
    // overlay has no close button.
    static DebugMenuLayer* create();
    bool init() override;

protected:
    DebugMenuLayer() = default;
};
