#pragma once
// TokuAlbumLayer: the special album, the special scenes unlocked. Opened by the top menu as a layer over it; it removes
// itself with its own back button.
//
// For now it cannot be made, so the top menu stays as it is.
#include "engine/scene/LayerColor.h"

class TokuAlbumLayer : public engine::LayerColor {
public:
    // Null when the screen cannot be made.
    static TokuAlbumLayer* create();
    bool init() override;

protected:
    TokuAlbumLayer() = default;
};
