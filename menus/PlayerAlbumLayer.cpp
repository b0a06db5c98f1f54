// Not built yet: creation fails and the caller stays where it is.
#include "menus/PlayerAlbumLayer.h"

PlayerAlbumLayer* PlayerAlbumLayer::create() {
    auto* layer = new PlayerAlbumLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlayerAlbumLayer::init() { return false; }
