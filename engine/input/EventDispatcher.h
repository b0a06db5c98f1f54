#pragma once
// EventDispatcher: offers touches to the registered one-by-one listeners.
//
// Order: listeners with a negative fixed priority first (lowest first), then
// listeners registered for nodes, front to back in the running scene's
// drawing order (global z-order, then local z-order and arrival; hidden nodes
// keep their place), then positive fixed priorities. Equal places go to the
// listener registered last.
//
// A touch press is offered in that order until a swallowing listener claims
// it; every listener that claims it receives its moves and its end or cancel,
// in the same order. Listeners of nodes that are not running, or are paused,
// hear nothing. A listener removed during a dispatch is never called again,
// not even later in the same dispatch; one added during a dispatch hears the
// next touch.
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers the listener for the node. Does nothing when either is null
    // or the listener is already registered.
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    // REQUIRES: priority != 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    [[nodiscard]] bool hasEventListenersForTarget(const Node* node) const;

    // While disabled (during scene transitions) touches are dropped; touches
    // already claimed are cancelled.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Delivers one touch event at a location in design coordinates. The
    // scene-graph order is taken from `root` (the running scene).
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location, Node* root);

private:
    std::vector<EventListenerTouchOneByOne*> listenersInOrder(Node* root) const;
    static bool canHear(const EventListenerTouchOneByOne* listener);
    void cancelAllTouches();

    std::vector<RefPtr<EventListenerTouchOneByOne>> listeners_;
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimedBy;
    };
    std::map<int, ActiveTouch> activeTouches_;
    unsigned nextOrder_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
