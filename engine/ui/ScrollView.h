#pragma once
// ScrollView: a rectangular view onto a larger inner container that the
// player drags, with inertia, or that code moves to an offset at once or
// over a time.
//
// Geometry: the view is the widget's content size (its bottom-left corner at
// the widget's origin). The inner container is a node whose bottom-left
// corner sits at the content offset, in view space: offset (0, 0) shows the
// container's bottom-left corner at the view's; a container taller than the
// view shows its top when the offset's y is view height - container height.
// Children added to the scroll view go into the inner container. What lies
// outside the view is clipped, in drawing and for touches.
//
// Dragging: a press on the view (or on an item in it) that moves along the
// scrolling direction moves the container with the finger, kept within
// [view size - container size, 0] on each scrolling axis; a press that starts
// on an item becomes a drag after 10 design points of movement, and the
// item's press then ends as CANCELED (no click). On release, with inertia on
// (the default), the container glides on at the finger's speed over the last
// 0.1 s, slowing exponentially (time constant 0.35 s), and stops at an edge
// or below 10 points per second. Any new press stops a glide or a timed
// scroll at once. No scroll bar is ever drawn: the game draws its own.
//
// Offsets set by code (setContentOffset, setContentOffsetInDuration, the
// inner container position) are taken as given, not clamped; only dragging
// and gliding keep to the edges. A timed scroll moves linearly.
//
// Created autoreleased; owned by the tree once added. Main thread only.
#include <deque>

#include "engine/ui/Widget.h"

namespace engine {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    // A vertical scroll view with an empty inner container of its own size.
    static ScrollView* create();
    // A scroll view of the given size over `container` (a new empty node when
    // null), scrolling both ways; the container's content size is the
    // scrolled size.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    [[nodiscard]] const Size& getViewSize() const { return getContentSize(); }

    // ---- inner container ----
    [[nodiscard]] Node* getInnerContainer() const { return container_; }
    [[nodiscard]] Node* getContainer() const { return container_; }
    // Replaces the inner container (null, or a node that already has a
    // parent, does nothing); the old one and its
    // children are removed. The new one starts at offset (0, 0).
    void setContainer(Node* container);
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position) { setContentOffset(position); }
    [[nodiscard]] Vec2 getInnerContainerPosition() const { return getContentOffset(); }

    // ---- offset ----
    // Stops any scrolling and moves the container there; `animated` moves it
    // over 0.15 s instead.
    void setContentOffset(const Vec2& offset, bool animated = false);
    [[nodiscard]] Vec2 getContentOffset() const;
    // Moves the container there linearly over `seconds` (at once when 0 or less).
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    // The range dragging keeps to: minimum (view - container, at most 0) and
    // maximum (0, 0) offsets.
    [[nodiscard]] Vec2 getMinContainerOffset() const;
    [[nodiscard]] Vec2 getMaxContainerOffset() const { return Vec2::ZERO; }
    // Offsets that show the container's top edge or bottom edge.
    void jumpToTop();
    void jumpToBottom();
    void stopScrolling();
    [[nodiscard]] bool isAutoScrolling() const { return gliding_ || timed_.active; }

    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    [[nodiscard]] bool isInertiaScrollEnabled() const { return inertia_; }
    // Kept for callers that switch it; no bar is drawn either way.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    [[nodiscard]] bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    [[nodiscard]] bool isClippingEnabled() const { return clipping_; }
    [[nodiscard]] bool isClippingChildren() const override { return clipping_; }

    // ---- children go into the inner container ----
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    // A child of the inner container, or of the view itself.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const DrawState& parentState) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    static constexpr float kDragThreshold = 10.0f;
    static constexpr float kVelocityWindow = 0.1f;
    static constexpr float kGlideTimeConstant = 0.35f;
    static constexpr float kStopSpeed = 10.0f;
    static constexpr float kMaxGlideSpeed = 6000.0f;

protected:
    ScrollView() = default;
    // The drag ended; velocity in points per second along the allowed axes.
    // The default glides when inertia is on.
    virtual void onDragEnded(Vec2 velocity);
    // A timed scroll reached its target.
    virtual void onTimedScrollEnded() {}
    // Moves the container over `seconds`, easing out when asked.
    void scrollOverTime(const Vec2& offset, float seconds, bool easeOut);
    [[nodiscard]] Vec2 clampToEdges(Vec2 offset) const;
    [[nodiscard]] Vec2 restrictToDirection(Vec2 v) const;
    void setOffsetDirect(const Vec2& offset);

private:
    void beginDrag(Touch* touch);
    void moveDrag(Touch* touch, Widget* sender);
    void endDrag();
    [[nodiscard]] Vec2 releaseVelocity() const;
    void glide(float dt);

    Node* container_ = nullptr;  // child; owned by the tree
    Direction direction_ = Direction::VERTICAL;
    bool inertia_ = true;
    bool scrollBarEnabled_ = true;
    bool clipping_ = true;

    // The drag in progress.
    bool touching_ = false;
    bool dragging_ = false;
    Vec2 dragStartLocal_;
    Vec2 dragStartOffset_;
    struct Sample {
        double time;
        Vec2 offset;
    };
    std::deque<Sample> samples_;
    double time_ = 0;  // this view's own clock, advanced by update()

    bool gliding_ = false;
    Vec2 glideVelocity_;
    struct TimedScroll {
        bool active = false;
        bool easeOut = false;
        Vec2 from, to;
        double duration = 0, elapsed = 0;
    } timed_;
};

}  // namespace engine
