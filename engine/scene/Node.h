#pragma once
// Node: an element of the scene graph.
//
// Ownership: a parent retains its children; removing a child releases it.
// A node made by `create()` is autoreleased: unless something retains it
// (usually a parent) before the frame ends, it is freed.
//
// Geometry: position is the anchor point's place in the parent's space;
// the anchor is a fraction of the content size (0,0 bottom left, 1,1 top
// right). Scale applies around the anchor, a negative x scale mirrors, and
// rotation is in degrees clockwise. Children are ordered by local z-order,
// then by the order they were added (or last reordered); they draw in that
// order, negative z-orders before their parent. A global z-order other than 0
// lifts a node (and what it draws) above or below the whole tree's order.
//
// Running: a node is running while it is part of the running scene. Actions,
// schedules and touch listeners of a node that is not running (or is paused)
// wait; removing a node with cleanup ends all three.
//
// Tree changes are allowed at any time, also from actions, schedules and touch
// handlers; they take effect at once. Drawing never runs game code.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Director;
class Renderer;

// What a node draws with: its world transform and displayed opacity and colour.
struct DrawState {
    AffineTransform transform;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    float globalZOrder = 0;
};

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An empty autoreleased node; null when init() fails.
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- hierarchy ---
    virtual void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Does nothing when child is not a child of this node.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // The first child with the tag or name; null when none.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return children_; }
    [[nodiscard]] size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }

    // --- ordering ---
    void setLocalZOrder(int localZOrder);
    [[nodiscard]] int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    void setGlobalZOrder(float globalZOrder) { globalZOrder_ = globalZOrder; }
    [[nodiscard]] float getGlobalZOrder() const { return globalZOrder_; }

    // --- identity ---
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] const std::string& getName() const { return name_; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] const Vec2& getAnchorPoint() const { return anchorPoint_; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    // Scenes and layers place their bottom-left corner at the position
    // whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // getScale() is the x scale.
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool isVisible() const { return visible_; }

    // The content rectangle mapped into the parent's space (axis-aligned).
    [[nodiscard]] Rect getBoundingBox() const;
    [[nodiscard]] AffineTransform getNodeToParentTransform() const;
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- opacity and colour ---
    // Displayed values are the node's own, times its parent's displayed
    // values when cascading is enabled on the parent (off by default, so a
    // half-transparent backdrop does not fade the panel on it).
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    [[nodiscard]] uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    [[nodiscard]] const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    [[nodiscard]] bool isCascadeColorEnabled() const { return cascadeColor_; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const;
    [[nodiscard]] Color3B getDisplayedColor() const;

    // --- life in the running scene ---
    [[nodiscard]] bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's and its children's actions, schedules and listeners.
    virtual void cleanup();
    // Pauses or resumes this node's actions, schedules and touch listeners.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }

    // --- per-frame update and schedules ---
    // Opt-in: after scheduleUpdate(), update(dt) runs once per frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    // Runs callback every `interval` seconds (0: every frame) under `key`;
    // see Scheduler for the exact timing and for scheduling again under a key.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key) {
        schedule(std::move(callback), 0, key);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;

    // --- actions ---
    // Starts the action on this node and returns it; null does nothing.
    Action* runAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    // --- drawing ---
    // Draws this node and its subtree in order. The default skips invisible
    // nodes and calls draw() between the negative and the other children.
    virtual void visit(Renderer& renderer, const DrawState& parentState);
    // Draws the node itself; a plain Node draws nothing.
    virtual void draw(Renderer&, const DrawState&) {}
    // Calls visitor for this node and its visible subtree in drawing order
    // (before global z-order is applied), with each node's world transform.
    void walkInDrawingOrder(const std::function<void(Node*, const DrawState&)>& visitor,
                            const DrawState& parentState);
    [[nodiscard]] DrawState makeDrawState(const DrawState& parentState) const;
    // The drawing order of one level, the one rule every walk follows:
    // `child` for each child with a negative local z-order, then `self`, then
    // `child` for the rest. Visibility is the caller's business.
    template <typename VisitChild, typename VisitSelf>
    void inDrawingOrder(VisitChild&& child, VisitSelf&& self) const {
        size_t i = 0;
        for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) child(children_[i]);
        self();
        for (; i < children_.size(); ++i) child(children_[i]);
    }

protected:
    Node();

    // The one way nodes reach the Director (its scheduler, actions, event
    // dispatcher and view). director(): the Director, made on first use.
    // directorWhileLeaving(): for exit, cleanup and destruction - the
    // Director or null, so a node that outlives it at shutdown has nothing
    // left to leave and brings no new one into being.
    [[nodiscard]] static Director& director();
    [[nodiscard]] static Director* directorWhileLeaving();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace engine
