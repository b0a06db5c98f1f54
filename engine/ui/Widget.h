#pragma once
// Widget: the base of the touchable controls (buttons, text fields, scroll,
// list and page views). It owns a one-by-one touch listener registered for
// itself, decides whether a touch hits it, keeps the pressed (highlighted)
// state and reports touches to its callbacks.
//
// A press is claimed when the widget is touch-enabled, enabled, visible with
// all its ancestors, every ancestor widget is enabled, and the point lies in
// its content rectangle and inside every clipping ancestor (a list scrolled
// past an item hides the item from touches too). While held, the widget is
// highlighted whenever the finger is over it. On release it reports ENDED
// when the finger is still over it (a click) and CANCELED otherwise; a touch
// the system cancels reports CANCELED. Widgets swallow the touches they claim
// by default, so nothing behind them hears them.
//
// Scrolling containers: every touch phase a widget receives is first passed
// up to its nearest ancestor widget (interceptTouchEvent), which passes it on
// by default. A scroll view uses that to take over a drag that starts on one
// of its items: it calls cancelPress() on the item, which un-highlights it
// and turns its release into CANCELED.
//
// Callbacks may remove or destroy the widget: it stays alive until its
// handler returns. The listener goes away with cleanup() and is registered
// again when the widget next enters a running scene.
// Created autoreleased; owned by the tree once added. Main thread only.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;

    // Off by default for a bare widget; the controls turn it on.
    void setTouchEnabled(bool enabled);
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }
    // A disabled widget claims no touches (they go to what lies behind) and
    // shows its disabled look. Disabling ends a press in progress as CANCELED.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }

    // Replaces the callback; an empty function removes it.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Runs on a release over the widget (after the touch callback's ENDED).
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // True when a touch at `worldPoint` (design coordinates) would hit it.
    [[nodiscard]] virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether children outside the content rectangle are hidden (and untouchable).
    [[nodiscard]] virtual bool isClippingChildren() const { return false; }
    // The nearest ancestor that is a widget; null when none.
    [[nodiscard]] Widget* getParentWidget() const;

    // Un-highlights the widget and makes the rest of its press end in
    // CANCELED; used by an ancestor that took the touch over.
    void cancelPress();

    void onEnter() override;
    void cleanup() override;

    // The listener's handlers; subclasses extend them and call these.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // A descendant's touch phase, passed up; the default passes it further.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    // A widget whose content is laid out lazily (ListView) does its due
    // layout here. Called before a hit test inside it, and by ScrollView
    // before its container's size or offset is read, before drawing and when
    // a drag begins; the base has nothing due.
    virtual void layOutIfDue() const {}

    Widget() = default;
    // The look follows the state: normal, pressed (highlighted) or disabled.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void updatePressState();
    // Whether the widget could take a touch now, before the point is tested.
    [[nodiscard]] bool canTakeTouches() const;
    void propagate(TouchEventType type, Touch* touch);
    void emit(TouchEventType type);

private:
    void registerListener();
    void unregisterListener();

    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool propagateTouchEvents_ = true;
    bool pressing_ = false;  // holds a claimed touch
    bool pressStolen_ = false;
};

}  // namespace engine
