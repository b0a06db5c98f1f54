#pragma once
// MobAlbumLayer: the mob album, a grid of the mobs and bosses met so far. Opened by the top menu as a layer over it; it removes
// itself with its own back button.
//
// For now it cannot be made, so the top menu stays as it is.
#include "engine/scene/LayerColor.h"

class MobAlbumLayer : public engine::LayerColor {
public:
    // Null when the screen cannot be made.
    static MobAlbumLayer* create();
    bool init() override;

protected:
    MobAlbumLayer() = default;
};
