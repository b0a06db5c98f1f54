/*
 * Keeps a tree of retained children sorted by local z-order and derives transforms, displayed
 * colours and drawing order from it. Adding a child to a running parent sends the enter calls down
 * its subtree; removing it sends the exit calls, then the optional cleanup, and only then unlinks
 * and releases it. The running and paused flags together decide whether a node's schedules and
 * actions run or wait. Transforms and displayed values are worked out on request from the node and
 * its ancestors, or handed down level by level while drawing.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Autoreleased.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Walks a copy of the children: handlers may add or remove siblings.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    // The copy holds references, so a child that a handler removes stays alive until the walk
    // ends.
    return {children.begin(), children.end()};
}

}  // namespace

Node* Node::create() {
    return autoreleasedIfInit(new Node());
}

Node::Node() = default;

Director& Node::director() {
    return *Director::getInstance();
}

Director* Node::directorWhileLeaving() {
    return Director::peekInstance();
}

Node::~Node() {
    // A node can only die with no actions (the action manager retains its
    // targets) but may still hold schedules and listeners.
    if (Director* director = directorWhileLeaving()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // The parent link is cleared before the release: a child that something else retains lives on
    // and must not point at a dead parent. No exit handlers run here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---------------------------------------------------------------- hierarchy

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    // A node has one parent; adding it twice is a bug in the caller.
    assert(child->parent_ == nullptr && child != this);
    // Where assert is compiled out, the call is refused here and the tree stays as it was.
    if (child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // The child is already linked and in the list, so its enter handlers can use its parent. With
    // a parent that is not running, these calls wait until the parent itself enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the checks in addChild, so the tag changes even when the child is refused for
    // having a parent.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // upper_bound finds the place after all equals: with z-orders 0, 0, 5, a new 0 goes to index
    // 2. This keeps the list sorted, which inDrawingOrder relies on to find the negative z-orders
    // at its front.
    auto position = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                     [](int z, const Node* other) { return z < other->localZOrder_; });
    children_.insert(position, child);
}

void Node::detachChild(size_t index, bool cleanup) {
    // Keeps the child alive through its handlers and past the release below, even if the tree held
    // the last reference.
    RefPtr<Node> child(children_[index]);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Exit and cleanup both run while the child still has its parent and its place in the list.
    if (cleanup) child->cleanup();
    // The exit handlers may have changed the list; find the child again.
    auto found = std::find(children_.begin(), children_.end(), child.get());
    // A handler has already removed the child, and that nested call gave up the parent's
    // reference; releasing again would drop one too many.
    if (found == children_.end()) return;
    children_.erase(found);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    detachChild(size_t(found - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Works from the end, so that erasing shifts no other child, and reads the size afresh each round
// because exit handlers may change the list.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only, in list order: among several matches the lowest local z-order
// wins, then the one placed first.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_) {
        // Goes through the parent, since writing the field alone would leave the parent's list out
        // of order.
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    // Reordering to the same z keeps the place; a new z puts the child last
    // among its new equals, as if just added.
    if (child->localZOrder_ == localZOrder) return;
    // Only the place changes: the parent's reference carries over, and no enter or exit handlers
    // run.
    children_.erase(found);
    insertChild(child, localZOrder);
}

// ----------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) {
    // The geometry setters only store their value. Nothing derived is cached, so there is nothing
    // to invalidate.
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 200 x 100 node gives (100, 50), before scale and rotation.
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    // Both setScale forms end in the per-axis setters, so a subclass that overrides those two sees
    // these changes as well.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

AffineTransform Node::getNodeToParentTransform() const {
    float radians = rotation_ * float(std::numbers::pi) / 180.0f;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    AffineTransform t;
    // Clockwise rotation in a y-up space, after the scale.
    t.a = cosine * scaleX_;
    // At 90 degrees and scale 1, a is 0 and b is -1: the node's x axis points down, which is
    // clockwise with y up.
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 place = position_;
    // Moving the target by the unscaled anchor puts the bottom-left corner at the position at
    // scale 1 and no rotation; scale and rotation still turn about the anchor.
    if (ignoreAnchorPointForPosition_) place += anchor;
    // The translation makes the anchor land on its place. With anchor point (100, 50), position
    // (300, 200), scale 2 and no rotation, the origin lands at (300 - 200, 200 - 100) = (100,
    // 100).
    t.tx = place.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = place.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Ancestors are applied from the nearest outwards, so a point passes through this node's
    // transform first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// ------------------------------------------------------- opacity and colour

uint8_t Node::getDisplayedOpacity() const {
    // The flag that counts is the parent's, not this node's. The climb stops at the first parent
    // that does not cascade.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    // Integer division rounds down: 128 under a displayed 128 gives 16384 / 255 = 64.
    return uint8_t(unsigned(opacity_) * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {uint8_t(unsigned(color_.r) * p.r / 255), uint8_t(unsigned(color_.g) * p.g / 255),
            uint8_t(unsigned(color_.b) * p.b / 255)};
}

// ------------------------------------------------------------ running state

void Node::onEnter() {
    running_ = true;
    // Must follow running_ = true, because resume() returns early on a node that is not running. A
    // node paused by pause() stays paused on entering.
    if (!paused_) resume();
    for (auto& child : snapshot(children_)) {
        // Skips a child that an earlier handler took away. One added during the walk gets its
        // enter calls from addChild, as running_ is already set, and is not in the snapshot to get
        // them twice.
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    Director* director = directorWhileLeaving();
    if (director) {
        // Pauses the targets directly instead of calling pause(), which would set paused_ and keep
        // onEnter from resuming the node later.
        director->getScheduler()->pauseTarget(this);
        director->getActionManager()->pauseTarget(this);
    }
    running_ = false;
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this) child->onExit();
    }
}

// Ends this node's own work first, then its children's. Dropping the actions also drops the action
// manager's references to the node, so a caller needs its own, as detachChild has.
void Node::cleanup() {
    if (Director* director = directorWhileLeaving()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (auto& child : snapshot(children_)) child->cleanup();
}

void Node::pause() {
    // Recorded even while the node is not running, so a later onEnter leaves it waiting. Children
    // are not paused along with it.
    paused_ = true;
    Director* director = &Node::director();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Clearing the flag is enough here; onEnter calls resume() again once the node runs.
    if (!running_) return;
    Director* director = &Node::director();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

// -------------------------------------------------------------- schedules

// Updates and schedules hold their node while they run: one that removes its
// node from the tree (a unit dying in its own update) may still use it until
// it returns.
void Node::scheduleUpdate() {
    // Registered as paused when the node is not running or is paused, so it can be set up before
    // the node joins the tree; resume() starts it.
    director().getScheduler()->scheduleUpdate(
        [this](float dt) {
            RefPtr<Node> keepAlive(this);
            update(dt);
        },
        this, 0, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    director().getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The callback captures a plain pointer, so a schedule alone does not keep its node alive; the
    // destructor and cleanup() withdraw it.
    director().getScheduler()->schedule(
        [this, callback = std::move(callback)](float dt) {
            RefPtr<Node> keepAlive(this);
            // Calling an empty std::function would throw, so an empty callback simply does nothing
            // when its time comes.
            if (callback) callback(dt);
        },
        this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    director().getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return director().getScheduler()->isScheduled(key, this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Like a schedule, an action given to a waiting node starts paused until resume().
    director().getActionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopActionByTag(int tag) {
    director().getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    director().getActionManager()->removeAllActionsByTag(tag, this);
}

// Leaves schedules, listeners and the children's actions alone, unlike cleanup().
void Node::stopAllActions() {
    director().getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return director().getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return director().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- drawing

DrawState Node::makeDrawState(const DrawState& parentState) const {
    DrawState state;
    state.transform = parentState.transform.concat(getNodeToParentTransform());
    // Multiplies without looking at the cascade flags: inheritedBy has already put 255 in the
    // parent state where the parent does not cascade, and 128 * 255 / 255 stays 128.
    state.opacity = uint8_t(unsigned(opacity_) * parentState.opacity / 255);
    state.color = {uint8_t(unsigned(color_.r) * parentState.color.r / 255),
                   uint8_t(unsigned(color_.g) * parentState.color.g / 255),
                   uint8_t(unsigned(color_.b) * parentState.color.b / 255)};
    // The node's own value, not combined with the parent's: raising a parent does not raise its
    // children.
    state.globalZOrder = globalZOrder_;
    return state;
}

namespace {

// What a node hands down to its children: its displayed values where it
// cascades, neutral values where it does not.
DrawState inheritedBy(const DrawState& own, bool cascadeOpacity, bool cascadeColor) {
    DrawState down = own;
    if (!cascadeOpacity) down.opacity = 255;
    if (!cascadeColor) down.color = Color3B::WHITE;
    return down;
}

}  // namespace

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    // An invisible node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    DrawState own = makeDrawState(parentState);
    DrawState down = inheritedBy(own, cascadeOpacity_, cascadeColor_);
    // The node draws with its own state; the children start from the one filtered by its cascade
    // flags.
    inDrawingOrder([&](Node* child) { child->visit(renderer, down); }, [&] { draw(renderer, own); });
}

void Node::walkInDrawingOrder(const std::function<void(Node*, const DrawState&)>& visitor,
                              const DrawState& parentState) {
    if (!visible_) return;
    DrawState own = makeDrawState(parentState);
    DrawState down = inheritedBy(own, cascadeOpacity_, cascadeColor_);
    // Follows the same steps as visit() but hands each state to the visitor instead of drawing.
    // The walk uses the live child list, not a snapshot, so a visitor that adds or removes
    // siblings can make it skip or repeat one.
    inDrawingOrder([&](Node* child) { child->walkInDrawingOrder(visitor, down); },
                   [&] { visitor(this, own); });
}

}  // namespace engine
