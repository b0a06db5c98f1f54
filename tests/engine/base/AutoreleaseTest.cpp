/*
 * Checks when autoreleased nodes are freed, by counting the live ones through a static counter
 * that the constructor and destructor keep. The tests create nodes that start out held by the pool
 * alone, give some of them a parent, step one frame so that the pool lets go, and compare the
 * count.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

namespace {

class CountedNode : public engine::Node {
public:
    static int alive;
    static CountedNode* create() {
        auto* node = new CountedNode();
        node->autorelease();
        return node;
    }
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};
int CountedNode::alive = 0;

TEST(Autorelease, AnObjectNobodyTookIsFreedAtTheEndOfTheFrame) {
    testing_support::SceneHarness harness;
    engine::Scene* scene = harness.runEmptyScene();
    CountedNode::create();
    CountedNode* kept = CountedNode::create();
    scene->addChild(kept);
    EXPECT_EQ(CountedNode::alive, 2);
    harness.stepFrames(1);
    EXPECT_EQ(CountedNode::alive, 1);
    // The pool's reference went with the frame, so the scene's is the last one and removing the
    // node frees it at once.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->removeFromParent();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST(Autorelease, ChildrenGoWithTheirParent) {
    testing_support::SceneHarness harness;
    CountedNode* parent = CountedNode::create();
    parent->addChild(CountedNode::create());
    parent->getChildren()[0]->addChild(CountedNode::create());
    harness.stepFrames(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

}  // namespace
