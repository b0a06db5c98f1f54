#pragma once
// MobAlbumLayer: the album of the mobs and bosses, over the EnemyManager's
// model list; those met show their face and identity card. Opened by the top
// menu as its child; it removes itself with its own close button.
#include "menus/UnitAlbumLayer.h"

class MobAlbumLayer : public UnitAlbumLayer {
public:
    // Null only when the base layer cannot be made.
    static MobAlbumLayer* create();

protected:
    MobAlbumLayer() = default;
    [[nodiscard]] int modelCount() const override;
    [[nodiscard]] const engine::Json& modelAt(int index) const override;
    [[nodiscard]] bool isModelOpened(int modelId) const override;
};
