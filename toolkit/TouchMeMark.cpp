/*
 * Draws a pointer to something to touch: a bobbing finger on the left and a blinking mark on the
 * right, with a gap of the given width between them. Both animations repeat without end, and the
 * width can be changed while they run.
 */
#include "toolkit/TouchMeMark.h"

#include "common/GameUtil.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

TouchMeMark* TouchMeMark::create(Vec2 position, float width) {
    auto* marker = new TouchMeMark();
    if (!marker->initWithPosition(position, width)) {
        // Deleted directly because autorelease has not been called yet; after it, the pool would
        // release the object a second time.
        delete marker;
        return nullptr;
    }
    marker->autorelease();
    return marker;
}

bool TouchMeMark::initWithPosition(Vec2 position, float width) {
    if (!Node::init()) return false;
    finger = Sprite::create(MakeStringCombine(2, kImageFolder, "tuto_finger.png"));
    if (finger) {
        finger->setAnchorPoint(Vec2(1, 0));
        addChild(finger);
        // The two moves are equal and opposite, so each round ends at the starting height.
        finger->runAction(RepeatForever::create(Sequence::create({
            EaseInOut::create(MoveBy::create(kBobSeconds, Vec2(0, kBobHeight)), 2),
            EaseInOut::create(MoveBy::create(kBobSeconds, Vec2(0, -kBobHeight)), 2),
        })));
    }
    mark = Sprite::create(MakeStringCombine(2, kImageFolder, "tuto_mark.png"));
    if (mark) {
        mark->setAnchorPoint(Vec2(0, 0));
        addChild(mark);
        // Shown and hidden for kBlinkSeconds each, so a full blink takes twice that.
        mark->runAction(RepeatForever::create(Sequence::create({
            Show::create(),
            DelayTime::create(kBlinkSeconds),
            Hide::create(),
            DelayTime::create(kBlinkSeconds),
        })));
    }
    // Needs both sprites to exist already, since it is what places them; a missing one is skipped.
    setWidth(width);
    setPosition(position);
    return true;
}

// The finger is anchored at its right edge and the mark at its left, so a width of 100 puts those
// edges at -50 and 50.
void TouchMeMark::setWidth(float width) {
    // Only x changes, so a finger half way through its bob keeps bobbing.
    if (finger) finger->setPositionX(-width / 2);
    if (mark) mark->setPositionX(width / 2);
}
