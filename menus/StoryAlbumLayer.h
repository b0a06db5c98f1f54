#pragma once
// StoryAlbumLayer: the story album, the list of stories opened, each replayable. Opened by the top menu as a layer over it; it removes
// itself with its own back button.
//
// For now it cannot be made, so the top menu stays as it is.
#include "engine/scene/LayerColor.h"

class StoryAlbumLayer : public engine::LayerColor {
public:
    // Null when the screen cannot be made.
    static StoryAlbumLayer* create();
    bool init() override;

protected:
    StoryAlbumLayer() = default;
};
