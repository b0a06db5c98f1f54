#include "engine/input/PointerTranslator.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

void PointerTranslator::pointerDown(Source source, int64_t pointer, Vec2 framePoint) {
    if (active_) return;
    active_ = true;
    source_ = source;
    pointer_ = pointer;
    lastDesignPoint_ = Director::getInstance()->frameToDesign(framePoint);
    Director::getInstance()->queueTouch(TouchPhase::Began, kTouchId, lastDesignPoint_);
}

void PointerTranslator::pointerMove(Source source, int64_t pointer, Vec2 framePoint) {
    if (!owns(source, pointer)) return;
    Vec2 designPoint = Director::getInstance()->frameToDesign(framePoint);
    // A move that lands on the same design point tells listeners nothing new.
    if (designPoint == lastDesignPoint_) return;
    lastDesignPoint_ = designPoint;
    Director::getInstance()->queueTouch(TouchPhase::Moved, kTouchId, designPoint);
}

void PointerTranslator::pointerUp(Source source, int64_t pointer, Vec2 framePoint) {
    if (!owns(source, pointer)) return;
    active_ = false;
    lastDesignPoint_ = Director::getInstance()->frameToDesign(framePoint);
    Director::getInstance()->queueTouch(TouchPhase::Ended, kTouchId, lastDesignPoint_);
}

void PointerTranslator::cancel() {
    if (!active_) return;
    active_ = false;
    Director::getInstance()->queueTouch(TouchPhase::Cancelled, kTouchId, lastDesignPoint_);
}

}  // namespace engine
