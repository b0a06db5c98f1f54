// A dialog with no list yet: any tap closes it.
#include "stage/ItemDlgLayer.h"

#include "bridge/NativeBridge.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

ItemDlgLayer* ItemDlgLayer::create() {
    auto* layer = new ItemDlgLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ItemDlgLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 100}, visible.width, visible.height)) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*) {
        const engine::RefPtr<ItemDlgLayer> keep(this);
        removeFromParent();
        NativeBridge::setVisibleFooterAd(true);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ItemDlgLayer::showTab1() {}
void ItemDlgLayer::showTab2() {}
void ItemDlgLayer::makeTab1Child() {}
void ItemDlgLayer::makeTab2Child() {}
void ItemDlgLayer::refreshTab1() {}
