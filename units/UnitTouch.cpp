/*
 * Turns a press and release on a unit's picture into one callback, through a listener bound to the
 * unit's node.
 */
#include "units/UnitTouch.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "units/UnitBase.h"

void listenForPick(UnitBase* unit, std::function<void()> onRelease) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [unit](engine::Touch* touch) {
        if (!unit->modelSprite) return false;
        // The sprite is the unit's direct child, so its bounding box is in the unit's space;
        // converting the touch there accounts for position, scale and mirroring.
        const engine::Vec2 local = unit->convertToNodeSpace(touch->getLocation());
        return unit->modelSprite->getBoundingBox().containsPoint(local);
    };
    listener->onTouchEnded = [onRelease = std::move(onRelease)](engine::Touch*) { onRelease(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  unit);
}
