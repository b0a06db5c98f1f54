#pragma once
// PlayerAlbumLayer: the album of the heroine's forms, over the PlayerManager's
// model list; those met show their face and identity card. Opened by the top
// menu as its child; it removes itself with its own close button.
#include "menus/UnitAlbumLayer.h"

class PlayerAlbumLayer : public UnitAlbumLayer {
public:
    // Null only when the base layer cannot be made.
    static PlayerAlbumLayer* create();

protected:
    PlayerAlbumLayer() = default;
    [[nodiscard]] int modelCount() const override;
    [[nodiscard]] const engine::Json& modelAt(int index) const override;
    [[nodiscard]] bool isModelOpened(int modelId) const override;
};
