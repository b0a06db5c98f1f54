#pragma once
// EventListenerTouchOneByOne: receives touches one at a time.
//
// onTouchBegan decides: returning true claims the touch, and only the
// claiming listener then receives its moves, its end or its cancel. A
// swallowing listener that claims a touch stops it from reaching the
// listeners behind. A listener with no onTouchBegan claims nothing.
//
// Ownership: the EventDispatcher retains registered listeners. A listener
// registered for a node belongs to that node: it hears touches only while the
// node is running and not paused, and goes away with the node's cleanup.
#include <functional>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;

class EventListenerTouchOneByOne : public Ref {
public:
    using Began = std::function<bool(Touch*)>;
    using Handler = std::function<void(Touch*)>;

    static EventListenerTouchOneByOne* create();

    Began onTouchBegan;
    Handler onTouchMoved;
    Handler onTouchEnded;
    Handler onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() = default;

    bool swallowTouches_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;  // for scene-graph ordering; null with a fixed priority
    int fixedPriority_ = 0;
    unsigned order_ = 0;  // registration order, breaks ties
};

inline EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

}  // namespace engine
