/*
 * Builds a touch-claiming dim layer over the whole visible area, with one button that removes it
 * from its parent.
 */
#include "menus/DebugMenuLayer.h"

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "menus/MenuWidgets.h"
#include "toolkit/KeyTargets.h"

DebugMenuLayer* DebugMenuLayer::create() {
    return engine::autoreleasedIfInit(new DebugMenuLayer());
}

bool DebugMenuLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({0, 0, 0, 200}, visible.width, visible.height)) return false;
    MenuWidgets::claimAllTouches(this);
    // Without the picture no button exists, and the layer stays until other code removes it.
    if (engine::Button* close =
            MenuWidgets::addButton(this, kCloseImage, {0, 1}, {40, 300}, [this] { removeFromParent(); })) {
        // This name is how the Escape key finds the button.
        close->setName(KeyTargets::kCloseButtonName);
    }
    return true;
}
