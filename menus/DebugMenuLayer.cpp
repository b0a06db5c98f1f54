/*
 * Dims the visible area with translucent black, claims the touches and offers one button that
 * closes the layer.
 */
#include "menus/DebugMenuLayer.h"

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "menus/MenuWidgets.h"

DebugMenuLayer* DebugMenuLayer::create() { return engine::autoreleasedIfInit(new DebugMenuLayer()); }

bool DebugMenuLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({0, 0, 0, 200}, visible.width, visible.height)) return false;
    MenuWidgets::claimAllTouches(this);
    // Leaving the scene also takes the overlay's name out of it, so F12 can open another.
    MenuWidgets::addButton(this, kCloseImage, {0, 1}, {40, 300}, [this] { removeFromParent(); });
    return true;
}
