/*
 * Turns raw touches into presses, highlights and clicks on a node. A listener in the event
 * dispatcher forwards each touch to the onTouch methods, which work on shared press state:
 * pressing_, pressStolen_ and highlighted_. Each step first goes up to the ancestor widgets
 * through propagate, so that a scrolling parent can take the press over, and then to this widget's
 * own callbacks through emit. The listener is made when touch is enabled or the widget enters a
 * scene, and dropped on cleanup, disabling or destruction.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"

namespace engine {

Widget* Widget::create() {
    return autoreleasedIfInit(new Widget());
}

Widget::~Widget() {
    unregisterListener();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // Without a listener the stored flag is enough, since registerListener applies it to the next
    // one.
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::registerListener() {
    // Both setTouchEnabled and onEnter come here, so this check keeps the widget at one listener.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    // The listener lives in the dispatcher, which may outlive this widget for
    // a moment (a dispatch in progress); it reaches the widget only while the
    // widget has it registered, and the widget unregisters it before dying.
    // Each handler holds the widget for the whole of its run: a subclass's
    // handler goes on after the callbacks it triggers, and those may remove
    // the widget from the tree.
    listener_->onTouchBegan = [this](Touch* touch) {
        RefPtr<Widget> keepAlive(this);
        return onTouchBegan(touch);
    };
    listener_->onTouchMoved = [this](Touch* touch) {
        RefPtr<Widget> keepAlive(this);
        onTouchMoved(touch);
    };
    listener_->onTouchEnded = [this](Touch* touch) {
        RefPtr<Widget> keepAlive(this);
        onTouchEnded(touch);
    };
    listener_->onTouchCancelled = [this](Touch* touch) {
        RefPtr<Widget> keepAlive(this);
        onTouchCancelled(touch);
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    if (Director* director = directorWhileLeaving()) {
        director->getEventDispatcher()->removeEventListener(listener_.get());
    }
    // The handlers capture a plain pointer to this widget, so they are emptied even when no
    // director is left to remove the listener from.
    listener_->onTouchBegan = nullptr;
    listener_->onTouchMoved = nullptr;
    listener_->onTouchEnded = nullptr;
    listener_->onTouchCancelled = nullptr;
    listener_ = nullptr;
}

void Widget::onEnter() {
    Node::onEnter();
    // Restores the listener after a cleanup, which drops it but leaves touchEnabled_ as it was.
    if (touchEnabled_) registerListener();
}

void Widget::cleanup() {
    Node::cleanup();
    // The dispatcher dropped our listener; make a new one on the next entry.
    unregisterListener();
    // A press cut off by cleanup ends silently: the later touch handlers see pressing_ false and
    // return, and no CANCELED is sent.
    pressing_ = false;
    if (highlighted_) setHighlighted(false);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled && pressing_) {
        // Cleared before the callback, so the rest of this touch is ignored and CANCELED is sent
        // once. highlighted_ is written directly because updatePressState below makes the one
        // visual change, straight to disabled.
        pressing_ = false;
        highlighted_ = false;
        RefPtr<Widget> keepAlive(this);
        emit(TouchEventType::CANCELED);
    }
    updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updatePressState();
}

void Widget::updatePressState() {
    // Disabled wins over highlighted, so highlighting a disabled widget does not show it as
    // pressed.
    if (!enabled_) {
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

Widget* Widget::getParentWidget() const {
    // Skips plain nodes in between, such as the inner container that sits between a scroll view
    // and its items.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

bool Widget::canTakeTouches() const {
    if (!touchEnabled_ || !enabled_ || !isRunning()) return false;
    // Starts with this widget and climbs to the root: one hidden node or disabled widget on the
    // way blocks touches. An ancestor's touchEnabled_ is not looked at, so items in a panel with
    // touch off can still be pressed.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->isEnabled()) return false;
    }
    return true;
}

namespace {

// Whether the node's content rectangle holds the world point. A node
// squashed to nothing (scale 0) holds no point.
bool contentHolds(const Node& node, const Vec2& worldPoint) {
    AffineTransform toWorld = node.getNodeToWorldTransform();
    // A zero determinant means the transform has no inverse, so the point could not be taken into
    // the node's space. A scale of (0, 1) gives 0 * 1 - 0 * 0 = 0.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Vec2 local = node.convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, node.getContentSize()).containsPoint(local);
}

}  // namespace

bool Widget::hitTest(const Vec2& worldPoint) const {
    // A list above may have moved this widget without placing it yet.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) widget->layOutIfDue();
    }
    if (!contentHolds(*this, worldPoint)) return false;
    // An item scrolled out of a clipping ancestor must not react where it cannot be seen. The
    // point is tested in each ancestor's own space, so rotated or scaled ancestors work too.
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->isClippingChildren() && !contentHolds(*widget, worldPoint)) return false;
    }
    return true;
}

void Widget::cancelPress() {
    if (!pressing_) return;
    // pressing_ stays true on purpose: the widget goes on receiving moves and passing them up,
    // which is how a scroll view keeps following a finger that went down on an item. The flag only
    // bars the highlight and the click.
    pressStolen_ = true;
    setHighlighted(false);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) return;
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Hands the event on with the original sender until an override keeps it or no ancestor widget
    // is left.
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::emit(TouchEventType type) {
    if (touchCallback_) {
        auto callback = touchCallback_;  // the handler may replace it
        callback(this, type);
    }
    // The click callback runs after the touch callback and is read only then, so a touch handler
    // that replaces it affects this very release.
    if (type == TouchEventType::ENDED && clickCallback_) {
        auto callback = clickCallback_;
        callback(this);
    }
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!canTakeTouches() || !hitTest(touch->getLocation())) return false;
    RefPtr<Widget> keepAlive(this);
    // Set before the ancestors hear of the press, so that one of them disabling this widget finds
    // a press to cancel in setEnabled.
    pressing_ = true;
    pressStolen_ = false;
    propagate(TouchEventType::BEGAN, touch);
    // The touch is still claimed, although the press is already over.
    if (!pressing_) return true;  // disabled by an ancestor's handler
    setHighlighted(true);
    emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!pressing_) return;
    RefPtr<Widget> keepAlive(this);
    // Ancestors go first: if a scroll view calls cancelPress during this move, the highlight below
    // already reflects it.
    propagate(TouchEventType::MOVED, touch);
    if (!pressing_) return;
    // The highlight follows the finger, going off outside the widget and on again when it returns,
    // unless the press was taken over.
    setHighlighted(!pressStolen_ && hitTest(touch->getLocation()));
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!pressing_) return;
    RefPtr<Widget> keepAlive(this);
    propagate(TouchEventType::ENDED, touch);
    if (!pressing_) return;
    // Cleared before the callbacks, so a handler that disables the widget does not cause a second,
    // CANCELED event.
    pressing_ = false;
    // Must be worked out before pressStolen_ is reset. A release outside, or after a drag took the
    // press, reports CANCELED here even though the ancestors were told ENDED.
    bool click = !pressStolen_ && hitTest(touch->getLocation());
    pressStolen_ = false;
    setHighlighted(false);
    emit(click ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch) {
    if (!pressing_) return;
    RefPtr<Widget> keepAlive(this);
    propagate(TouchEventType::CANCELED, touch);
    // An ancestor's handler may have disabled the widget just now, in which case CANCELED has
    // already been sent.
    if (!pressing_) return;
    pressing_ = false;
    pressStolen_ = false;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

}  // namespace engine
