// Not built yet: creation fails and the caller stays where it is.
#include "menus/SettingLayer.h"

SettingLayer* SettingLayer::create() {
    auto* layer = new SettingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SettingLayer::init() { return false; }
