/*
 * Works as a small state machine: a press records its source and pointer, and later moves and
 * releases pass only when both match that record. Release and cancel just clear the active flag,
 * so the stored source, pointer and point are stale until the next press overwrites them.
 */
#include "engine/input/PointerTranslator.h"

namespace engine {

std::optional<TouchEvent> PointerTranslator::pointerDown(Source source, int64_t pointer, Vec2 designPoint) {
    if (active_) return std::nullopt;
    active_ = true;
    source_ = source;
    pointer_ = pointer;
    lastDesignPoint_ = designPoint;
    return TouchEvent{TouchPhase::Began, kTouchId, designPoint};
}

std::optional<TouchEvent> PointerTranslator::pointerMove(Source source, int64_t pointer, Vec2 designPoint) {
    if (!owns(source, pointer)) return std::nullopt;
    // A move that lands on the same design point tells listeners nothing new.
    if (designPoint == lastDesignPoint_) return std::nullopt;
    lastDesignPoint_ = designPoint;
    return TouchEvent{TouchPhase::Moved, kTouchId, designPoint};
}

std::optional<TouchEvent> PointerTranslator::pointerUp(Source source, int64_t pointer, Vec2 designPoint) {
    if (!owns(source, pointer)) return std::nullopt;
    active_ = false;
    lastDesignPoint_ = designPoint;
    return TouchEvent{TouchPhase::Ended, kTouchId, designPoint};
}

std::optional<TouchEvent> PointerTranslator::cancel() {
    if (!active_) return std::nullopt;
    active_ = false;
    // A cancel comes with no position, so it reports the last point this touch was seen at.
    return TouchEvent{TouchPhase::Cancelled, kTouchId, lastDesignPoint_};
}

}  // namespace engine
