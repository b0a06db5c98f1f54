#pragma once
// PlayerAlbumLayer: the player album, a grid of the heroine's forms met so far. Opened by the top menu as a layer over it; it removes
// itself with its own back button.
//
// For now it cannot be made, so the top menu stays as it is.
#include "engine/scene/LayerColor.h"

class PlayerAlbumLayer : public engine::LayerColor {
public:
    // Null when the screen cannot be made.
    static PlayerAlbumLayer* create();
    bool init() override;

protected:
    PlayerAlbumLayer() = default;
};
