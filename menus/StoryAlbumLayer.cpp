// Not built yet: creation fails and the caller stays where it is.
#include "menus/StoryAlbumLayer.h"

StoryAlbumLayer* StoryAlbumLayer::create() {
    auto* layer = new StoryAlbumLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool StoryAlbumLayer::init() { return false; }
