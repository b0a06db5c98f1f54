// Not built yet: creation fails and the caller stays where it is.
#include "menus/MobAlbumLayer.h"

MobAlbumLayer* MobAlbumLayer::create() {
    auto* layer = new MobAlbumLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MobAlbumLayer::init() { return false; }
