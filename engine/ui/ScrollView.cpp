/*
 * Moves an inner container node under the view from three sources: code that sets an offset, a
 * finger drag, and per-frame motion, which is a timed scroll or a glide. All of them end in
 * setOffsetDirect; dragging and gliding pass through clampToEdges first. A touch arrives through
 * the view's own handlers or, from an item inside, through interceptTouchEvent, and both ways run
 * beginDrag, moveDrag and endDrag. The drag records offsets stamped with time_, which advances
 * only in update(), and the release speed worked out from them feeds the glide.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/base/Autoreleased.h"
#include "engine/base/TimeTolerance.h"
#include "engine/input/Touch.h"
#include "engine/scene/Renderer.h"

namespace engine {

ScrollView* ScrollView::create() {
    return autoreleasedIfInit(new ScrollView());
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* view = create();
    if (!view) return nullptr;
    view->setDirection(Direction::BOTH);
    if (container) view->setContainer(container);
    view->setContentSize(viewSize);
    if (!container) view->setInnerContainerSize(viewSize);
    return view;
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    container_ = Node::create();
    if (!container_) return false;
    // The qualified call matters: this class's own addChild puts nodes into container_, so the
    // container itself has to be attached through Node.
    Node::addChild(container_, 0);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    // A container that belongs elsewhere is refused: the view must hold what
    // it scrolls.
    if (!container || container == container_ || container->getParent()) return;
    // A timed scroll holds start and target offsets measured for the old container, so it must not
    // run on with the new one.
    stopScrolling();
    if (container_) Node::removeChild(container_, true);
    container_ = container;
    Node::addChild(container_, 0);
    setOffsetDirect(Vec2::ZERO);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    container_->setContentSize(size);
}

const Size& ScrollView::getInnerContainerSize() const {
    layOutIfDue();
    return container_->getContentSize();
}

// ------------------------------------------------------------------ offset

Vec2 ScrollView::getContentOffset() const {
    layOutIfDue();
    // The container's bottom-left corner, whatever its anchor.
    Rect box = container_->getBoundingBox();
    return box.origin;
}

void ScrollView::setOffsetDirect(const Vec2& offset) {
    // Works from the bounding box corner rather than the position, so the container may have any
    // anchor. A 200 x 400 container anchored at its centre and placed at (100, 200) has offset (0,
    // 0); asking for (0, -100) shifts it by (0, -100) to position (100, 100).
    Vec2 shift = offset - getContentOffset();
    container_->setPosition(container_->getPosition() + shift);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, 0.15f);
        return;
    }
    stopScrolling();
    setOffsetDirect(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (seconds <= 0) {
        // Uses the default of no animation, so the two setters cannot call each other in a loop.
        setContentOffset(offset);
        return;
    }
    scrollOverTime(offset, seconds, false);
}

void ScrollView::scrollOverTime(const Vec2& offset, float seconds, bool easeOut) {
    stopScrolling();
    // The start is read after stopScrolling, so a scroll that replaces a running one continues
    // from wherever the container is now.
    timed_ = TimedScroll{true, easeOut, getContentOffset(), offset, seconds, 0};
}

Vec2 ScrollView::getMinContainerOffset() const {
    layOutIfDue();
    Rect box = container_->getBoundingBox();
    const Size& view = getContentSize();
    // A 300-high view over a 1000-high container gives -700. Over a 200-high one the difference is
    // +100 and the minimum becomes 0, which leaves no room to drag on that axis. Never going above
    // 0 also keeps low <= high, as std::clamp in clampToEdges requires.
    return {std::min(0.0f, view.width - box.size.width), std::min(0.0f, view.height - box.size.height)};
}

Vec2 ScrollView::clampToEdges(Vec2 offset) const {
    Vec2 low = getMinContainerOffset();
    Vec2 high = getMaxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Vec2 ScrollView::restrictToDirection(Vec2 v) const {
    switch (direction_) {
        case Direction::NONE:
            return Vec2::ZERO;
        case Direction::VERTICAL:
            return {0, v.y};
        case Direction::HORIZONTAL:
            return {v.x, 0};
        case Direction::BOTH:
            return v;
    }
    return v;
}

void ScrollView::jumpToTop() {
    Vec2 offset = getContentOffset();
    setContentOffset({offset.x, getMinContainerOffset().y});
}

void ScrollView::jumpToBottom() {
    Vec2 offset = getContentOffset();
    setContentOffset({offset.x, 0});
}

// Ends a glide or timed scroll where it stands, without calling onTimedScrollEnded. A drag in
// progress is left alone.
void ScrollView::stopScrolling() {
    gliding_ = false;
    glideVelocity_ = Vec2::ZERO;
    timed_.active = false;
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child) {
    container_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == container_) {
        // Items live in container_, so they are looked for there first. The container itself is
        // ignored here, because container_ must keep pointing to a live node; setContainer is the
        // way to replace it.
        container_->removeChild(child, cleanup);
    } else if (child != container_) {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_->removeAllChildrenWithCleanup(cleanup);
}

// ------------------------------------------------------------ frame steps

void ScrollView::onEnter() {
    Widget::onEnter();
    // Schedules end with cleanup; a view added again needs its clock back.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    // The clock advances first, since drag samples and the release speed are measured against it.
    time_ += dt;
    if (timed_.active) {
        timed_.elapsed += dt;
        // Frame times summed in floating point fall a hair short of the
        // duration; the last frame of the scroll still ends it.
        bool over = timed_.elapsed + kTimeEpsilon >= timed_.duration;
        float t = over ? 1.0f : float(timed_.elapsed / timed_.duration);
        // Easing out covers most of the way early: at t = 0.5 it gives 1 - 0.5 * 0.5 = 0.75. Both
        // curves give exactly 1 at t = 1, so the scroll lands on its target.
        float eased = timed_.easeOut ? 1 - (1 - t) * (1 - t) : t;
        setOffsetDirect(timed_.from + (timed_.to - timed_.from) * eased);
        if (t >= 1) {
            // Cleared before the hook runs, so a subclass can start another timed scroll from it
            // without that scroll being switched off here.
            timed_.active = false;
            onTimedScrollEnded();
        }
    }
    if (gliding_) glide(dt);
}

void ScrollView::glide(float dt) {
    // Using exp of the frame time makes the slowdown independent of the frame rate. After 0.35 s
    // about 37% of the speed is left, so a release at 1000 points per second falls below the stop
    // speed after roughly 1.6 s.
    glideVelocity_ = glideVelocity_ * std::exp(-dt / kGlideTimeConstant);
    Vec2 wanted = getContentOffset() + glideVelocity_ * dt;
    Vec2 clamped = clampToEdges(wanted);
    // An edge stops the glide along that axis.
    if (clamped.x != wanted.x) glideVelocity_.x = 0;
    if (clamped.y != wanted.y) glideVelocity_.y = 0;
    setOffsetDirect(clamped);
    // Also ends a glide whose axes were both stopped by edges, as the length is then 0.
    if (glideVelocity_.length() < kStopSpeed) {
        gliding_ = false;
        glideVelocity_ = Vec2::ZERO;
    }
}

void ScrollView::visit(Renderer& renderer, const DrawState& parentState) {
    if (!isVisible()) return;
    layOutIfDue();
    if (!clipping_) {
        Widget::visit(renderer, parentState);
        return;
    }
    DrawState state = makeDrawState(parentState);
    // The clip is the view's own rectangle under its own transform. Each push needs its popClip,
    // so nothing may return between the two.
    renderer.pushClip(Rect(Vec2::ZERO, getContentSize()), state.transform);
    Widget::visit(renderer, parentState);
    renderer.popClip();
}

// ----------------------------------------------------------------- touches

void ScrollView::beginDrag(Touch* touch) {
    layOutIfDue();
    stopScrolling();
    touching_ = true;
    dragging_ = false;
    // Measured in the view's space, which stays put while the container moves, so the drag does
    // not feed back into its own measurement.
    dragStartLocal_ = convertToNodeSpace(touch->getLocation());
    dragStartOffset_ = getContentOffset();
    samples_.clear();
    samples_.push_back({time_, dragStartOffset_});
}

void ScrollView::moveDrag(Touch* touch, Widget* sender) {
    if (!touching_) return;
    // Restricted before the threshold test: in a vertical view a move of (12, 4) counts as 4
    // points, and the item keeps its press.
    Vec2 moved = restrictToDirection(convertToNodeSpace(touch->getLocation()) - dragStartLocal_);
    if (!dragging_) {
        // A press on an item stays the item's until it clearly becomes a drag.
        if (sender && moved.length() < kDragThreshold) return;
        if (moved == Vec2::ZERO) return;
        dragging_ = true;
        if (sender) sender->cancelPress();
    }
    // Computed from the offset at the press, not from the last move, so clamping at an edge builds
    // up no error.
    setOffsetDirect(clampToEdges(dragStartOffset_ + moved));
    // Trimming keeps one sample from before the window as a base. At time 1.00 with samples at
    // 0.85, 0.89 and 0.95, only 0.85 goes.
    samples_.push_back({time_, getContentOffset()});
    while (samples_.size() > 2 && samples_[1].time <= time_ - kVelocityWindow) samples_.pop_front();
}

Vec2 ScrollView::releaseVelocity() const {
    if (samples_.size() < 2) return Vec2::ZERO;
    const Sample& last = samples_.back();
    // A finger that stopped before lifting throws nothing.
    if (time_ - last.time > kVelocityWindow) return Vec2::ZERO;
    // The base is the newest sample older than the window, or the oldest one for a short drag.
    // With y = 0 at 0.89, y = 55 at 0.98 and release at 1.00, the speed is 55 / 0.11 = 500 points
    // per second.
    const Sample* base = &samples_.front();
    for (const Sample& sample : samples_) {
        if (sample.time <= time_ - kVelocityWindow) base = &sample;
    }
    double span = time_ - base->time;
    // Press, move and release within one frame share the same time_, so there is no span to divide
    // by.
    if (span <= 0) return Vec2::ZERO;
    Vec2 velocity = (last.offset - base->offset) / float(span);
    float speed = velocity.length();
    if (speed > kMaxGlideSpeed) velocity = velocity * (kMaxGlideSpeed / speed);
    return restrictToDirection(velocity);
}

void ScrollView::endDrag() {
    if (!touching_) return;
    // Must come before the reset below, which clears the flag and the samples it reads.
    Vec2 velocity = dragging_ ? releaseVelocity() : Vec2::ZERO;
    touching_ = false;
    dragging_ = false;
    samples_.clear();
    onDragEnded(velocity);
}

void ScrollView::onDragEnded(Vec2 velocity) {
    if (!inertia_ || velocity.length() < kStopSpeed) return;
    gliding_ = true;
    glideVelocity_ = velocity;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    // With no sender there is no item press to protect, so the drag starts at the first movement
    // along an allowed axis.
    moveDrag(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    Widget::onTouchCancelled(touch);
    endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            // An item can be pressed while this view has touch switched off, so the view checks
            // for itself. If it declines, touching_ stays false and the later moves and release do
            // nothing. Events are not passed further up, so an outer scroll view does not move
            // along with this one.
            if (canTakeTouches()) beginDrag(touch);
            break;
        case TouchEventType::MOVED:
            moveDrag(touch, sender);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            endDrag();
            break;
    }
}

}  // namespace engine
