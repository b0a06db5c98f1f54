// A hidden panel that requests no ad yet.
#include "bridge/WebAdLayer.h"

WebAdLayer* WebAdLayer::create() {
    auto* layer = new WebAdLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WebAdLayer::init() {
    if (!initWithColor({0, 0, 0, 150}, kWidth, kHeight)) return false;
    setVisible(false);
    return true;
}

void WebAdLayer::requestAd() {}

bool WebAdLayer::buildAd() { return false; }
