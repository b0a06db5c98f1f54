/*
 * Builds the shared pieces of the menu screens and hooks up their touches. addButton is the base
 * for the close button, and claimAllTouches the base for the backdrop. A caller adds the backdrop
 * first and its controls afterwards, so that the controls lie in front of the node that claims
 * touches. Nothing is kept here between calls.
 */
#include "menus/MenuWidgets.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "toolkit/KeyTargets.h"
#include "toolkit/SoundWrapper.h"

namespace MenuWidgets {

engine::Button* addButton(engine::Node* parent, const std::string& image, engine::Vec2 anchor,
                          engine::Vec2 position, std::function<void()> action) {
    engine::Button* button = engine::Button::create(image);
    if (!button) return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    // The action runs at some later release, so everything it captures must still be alive then;
    // capturing the screen that holds the button meets this.
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::ENDED) action();
    });
    parent->addChild(button);
    return button;
}

void claimAllTouches(engine::Node* node) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; swallowing then keeps it from listeners further back. Both
    // are needed to block what lies beneath.
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  node);
}

engine::Sprite* addTouchClaimingBackground(engine::Node* screen) {
    engine::Sprite* background = engine::Sprite::create(std::string(kMenuFolder) + "menu_bg.jpeg");
    if (!background) return nullptr;
    // Anchored by its lower left corner, so the picture spreads up and right from the origin.
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    screen->addChild(background);
    claimAllTouches(background);
    return background;
}

engine::Button* addCloseButton(engine::Node* screen) {
    engine::Button* button = addButton(screen, kCloseImage, {0, 0}, {20, 20}, [screen] {
        // The sound comes first because removing the screen may destroy it together with this
        // button, so nothing may follow the removal.
        SoundWrapper::playSE(kCancelSound);
        screen->removeFromParent();
    });
    if (button) button->setName(KeyTargets::kCloseButtonName);
    return button;
}

engine::Sprite* addCountLabel(engine::Node* screen, const std::string& background, int opened, int total) {
    engine::Sprite* plate = engine::Sprite::create(std::string(kMenuFolder) + background);
    if (!plate) return nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    plate->setAnchorPoint({0, 0.5f});
    // Hangs from the top edge: with a visible height of 1280 the plate's middle is at y = 1210.
    plate->setPosition(0, visible.height - 70);
    screen->addChild(plate);
    const std::string text = std::to_string(opened) + "/" + std::to_string(total);
    if (engine::Label* count = engine::Label::createWithSystemFont(text, "fonts/arial.ttf", 50)) {
        count->setAnchorPoint({0.5f, 0.5f});
        count->setTextColor({255, 0, 0, 255});
        count->enableOutline({255, 255, 255, 255}, 1);
        // The count is a child of the plate, so its centre is measured in the plate's own
        // coordinates, not the screen's.
        const engine::Size size = plate->getContentSize();
        count->setPosition(size.width / 2, size.height / 2);
        plate->addChild(count);
    }
    return plate;
}

}  // namespace MenuWidgets
