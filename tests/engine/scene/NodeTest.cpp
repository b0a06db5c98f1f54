/*
 * Exercises the scene graph's node: child order, the mapping between local and world coordinates,
 * cascading opacity and colour, and what happens to running work when a node enters or leaves a
 * scene. The tests create their nodes under a SceneHarness, and the lifecycle ones run an empty
 * scene on it and advance time by hand with stepFrames or stepSeconds. Expected positions rest on
 * 60 frames to the second, so a one-second move is half done after 30 frames. Tests that read a
 * node after its removal retain it first and release it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using engine::Node;
using engine::Vec2;

namespace {

std::string childNames(const Node* parent) {
    std::string names;
    for (const Node* child : parent->getChildren()) names += child->getName();
    return names;
}

Node* named(const char* name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST(Node, ChildrenAreOrderedByZThenArrival) {
    testing_support::SceneHarness harness;
    Node* parent = Node::create();
    parent->addChild(named("a"), 0);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), 2);
    parent->addChild(named("e"), -1);
    // b and e share z -1 and keep their arrival order, then come a and c at 0, then d at 2.
    EXPECT_EQ(childNames(parent), "beacd");
    parent->reorderChild(parent->getChildByName("a"), 2);
    EXPECT_EQ(childNames(parent), "becda");
    parent->getChildByName("b")->setLocalZOrder(-1);  // same z keeps its place
    EXPECT_EQ(childNames(parent), "becda");
}

TEST(Node, TransformsPlacePointsWhereTheMathsSays) {
    testing_support::SceneHarness harness;
    struct Case {
        const char* what;
        Vec2 position, anchor;
        float sx, sy, rotation;
        Vec2 local, world;
    };
    // With a 40 x 20 node, local (0, 0) lies anchor times size away from the position: for the
    // middle anchor 100 - 20 = 80 and 100 - 10 = 90. Scale multiplies that distance, giving 100 -
    // 20 * 2 = 60 and 100 - 10 * 3 = 70, and a scale of -1 turns it round, giving 100 + 20 = 120.
    const Case cases[] = {
        {"anchor bottom left", {100, 50}, {0, 0}, 1, 1, 0, {10, 0}, {110, 50}},
        {"anchor middle", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {80, 90}},
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, 2, 3, 0, {0, 0}, {60, 70}},
        {"mirrored", {100, 100}, {0.5f, 0}, -1, 1, 0, {0, 0}, {120, 100}},
        {"rotated 90 clockwise", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.sx, c.sy);
        node->setRotation(c.rotation);
        Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.what;
        EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.what;
        Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
    }
}

TEST(Node, NestedTransformsCompose) {
    testing_support::SceneHarness harness;
    Node* parent = Node::create();
    parent->setPosition(200, 200);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    Vec2 world = child->convertToWorldSpace({0, 0});
    // The child's (10, 0) is doubled to (20, 0), turned 90 degrees clockwise to (0, -20), then
    // moved by the parent's (200, 200).
    EXPECT_NEAR(world.x, 200, 1e-3);
    EXPECT_NEAR(world.y, 180, 1e-3);
    // The bounding box is in the parent's space and axis-aligned.
    child->setContentSize({30, 10});
    child->setRotation(90);
    engine::Rect box = child->getBoundingBox();
    // The child's own turn swaps 30 x 10 into 10 x 30; the parent's scale and quarter turn do not
    // enter into it.
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 30, 1e-3);
}

TEST(Node, OpacityAndColourCascadeOnlyWhereEnabled) {
    testing_support::SceneHarness harness;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::WHITE);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64. Switching the cascade on also has to reach a child that was
    // added earlier.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 255));
}

TEST(Node, RemovingWithCleanupEndsActionsSchedulesAndListeners) {
    testing_support::SceneHarness harness;
    engine::Scene* scene = harness.runEmptyScene();
    Node* node = Node::create();
    node->retain();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    node->runAction(engine::MoveBy::create(1, {100, 0}));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  node);
    harness.stepFrames(2);
    EXPECT_EQ(ticks, 2);

    node->removeFromParentAndCleanup(true);
    EXPECT_FALSE(node->isRunning());
    harness.stepFrames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->hasEventListenersForTarget(node));
    node->release();
}

// A node that leaves the tree from its own update and then goes on using
// itself, as a unit that dies in its update does.
class SelfRemovingNode : public Node {
public:
    static SelfRemovingNode* create() {
        auto* node = new SelfRemovingNode();
        node->autorelease();
        return node;
    }
    void update(float) override {
        if (++frames_ < 3) return;  // past the frame that freed its creation reference
        removeFromParent();
        // Writes to the node after it has left its parent, so the engine must keep the node alive
        // until the callback returns.
        setTag(1);
    }

private:
    int frames_ = 0;
};

TEST(Node, AnUpdateOrScheduleMayRemoveItsOwnNode) {
    // A node removed from its parent in its own update or schedule was freed while that callback still ran.
    struct Case {
        const char* name;
        // A factory rather than a ready node, because the table is built before the loop creates
        // the harness each case runs under.
        Node* (*make)();
    };
    const Case cases[] = {
        {"update",
         []() -> Node* {
             Node* node = SelfRemovingNode::create();
             node->scheduleUpdate();
             return node;
         }},
        {"schedule",
         []() -> Node* {
             Node* node = Node::create();
             node->schedule(
                 [node](float) {
                     node->removeFromParent();
                     node->setTag(1);
                 },
                 0.1f, "die");
             return node;
         }},
    };
    for (const Case& c : cases) {
        testing_support::SceneHarness harness;
        engine::Scene* scene = harness.runEmptyScene();
        scene->addChild(c.make());
        harness.stepFrames(1);  // only the scene holds it now
        // About 12 frames: enough for the third update, which removes the first node, and for the
        // 0.1 second schedule that removes the second.
        harness.stepSeconds(0.2);
        EXPECT_EQ(scene->getChildrenCount(), 0u) << c.name;
    }
}

TEST(Node, WithoutCleanupANodeWaitsAndResumesWhenAddedAgain) {
    testing_support::SceneHarness harness;
    engine::Scene* scene = harness.runEmptyScene();
    Node* node = Node::create();
    node->retain();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    harness.stepFrames(30);
    node->removeFromParentAndCleanup(false);
    harness.stepFrames(30);
    // Half of the 60 points, from the 30 frames in the scene; the 30 frames spent outside it add
    // nothing, and the move later picks up from here.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    scene->addChild(node);
    harness.stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    node->release();
}

TEST(Node, ActionsOnANodeOutsideTheSceneWaitUntilItEnters) {
    testing_support::SceneHarness harness;
    engine::Scene* scene = harness.runEmptyScene();
    Node* node = Node::create();
    node->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    harness.stepFrames(10);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    // The action's full half second is still to run, since the ten frames spent waiting did not
    // count.
    harness.stepSeconds(0.5);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
}

}  // namespace
