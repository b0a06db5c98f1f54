// Not built yet: creation fails and the caller stays where it is.
#include "menus/TokuAlbumLayer.h"

TokuAlbumLayer* TokuAlbumLayer::create() {
    auto* layer = new TokuAlbumLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TokuAlbumLayer::init() { return false; }
