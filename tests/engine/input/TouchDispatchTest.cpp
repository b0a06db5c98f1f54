/*
 * Checks which listeners hear a touch and in what order: by drawing order, global z and fixed
 * priority, and after a claim, a swallow, a pause or a removal. The Fixture builds a scene whose
 * listeners append their name and event to one shared log. Each test hangs listeners on nodes,
 * sends touches through the harness, and compares the log as text, so a call missing, extra or out
 * of order shows alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using engine::EventListenerTouchOneByOne;
using engine::Node;

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// A scene with listeners that append "<name>:<event> " to one log.
struct Fixture {
    // Declared before the scene because members are initialised in order, and the scene is made by
    // calling the harness.
    testing_support::SceneHarness harness;
    engine::Scene* scene = harness.runEmptyScene();
    std::string log;

    // A listener claims a touch by returning true from its press handler. The handlers keep a
    // pointer to the Fixture, so it must outlive every touch sent.
    EventListenerTouchOneByOne* listen(const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](engine::Touch*) {
            log += name + ":down ";
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch*) { log += name + ":move "; };
        listener->onTouchEnded = [this, name](engine::Touch*) { log += name + ":up "; };
        listener->onTouchCancelled = [this, name](engine::Touch*) { log += name + ":cancel "; };
        return listener;
    }
    // Without a parent the node goes straight under the scene. The listener takes its place in the
    // order from the node, so z decides who hears a touch first.
    Node* nodeWith(const std::string& name, int z, bool claims, bool swallows, Node* parent = nullptr) {
        Node* node = Node::create();
        (parent ? parent : scene)->addChild(node, z);
        dispatcher()->addEventListenerWithSceneGraphPriority(listen(name, claims, swallows), node);
        return node;
    }
};

TEST(TouchDispatch, FrontToBackInDrawingOrderUntilASwallowingClaim) {
    Fixture f;
    f.nodeWith("back", 0, true, false);
    Node* middle = f.nodeWith("middle", 1, true, true);
    f.nodeWith("front", 2, false, true);          // declines, so it swallows nothing
    f.nodeWith("child", 0, true, false, middle);  // drawn over its parent
    f.harness.tap({10, 10});
    // "child" claims but doesn't swallow, so the press goes on to "middle". That one claims and
    // swallows, and "back" hears nothing. The release goes only to the two claimers, in the same
    // order.
    EXPECT_EQ(f.log, "front:down child:down middle:down child:up middle:up ");
}

TEST(TouchDispatch, GlobalZOrderAndFixedPrioritiesComeFirstWhereTheySay) {
    Fixture f;
    Node* lifted = f.nodeWith("lifted", -5, false, false);
    // By its local z of -5 "lifted" would come after "top"; the global z puts it in front.
    lifted->setGlobalZOrder(10);
    f.nodeWith("top", 5, false, false);
    // Fixed priorities below zero are called before the listeners tied to nodes, and those above
    // zero after them.
    dispatcher()->addEventListenerWithFixedPriority(f.listen("before", false, false), -1);
    dispatcher()->addEventListenerWithFixedPriority(f.listen("after", false, false), 1);
    f.harness.touchDown({0, 0});
    EXPECT_EQ(f.log, "before:down lifted:down top:down after:down ");
}

TEST(TouchDispatch, OnlyTheClaimersHearMovesAndTheEnd) {
    Fixture f;
    f.nodeWith("a", 0, true, false);
    f.nodeWith("b", 1, false, false);
    f.harness.drag({0, 0}, {50, 0}, 2);
    // "b" returned false on the press, so neither the two moves of the drag nor the release reach
    // it.
    EXPECT_EQ(f.log, "b:down a:down a:move a:move a:up ");
}

TEST(TouchDispatch, AListenerRemovedDuringDispatchIsNeverCalledAgain) {
    Fixture f;
    Node* back = f.nodeWith("back", 0, true, false);
    auto* front = f.listen("front", true, false);
    // Replaces only the press handler. The release handler made by listen stays, and it logs the
    // "front:up" at the end.
    front->onTouchBegan = [&](engine::Touch*) {
        f.log += "front:down ";
        // Takes "back" out of the scene while the press is still on its way to it. "front" doesn't
        // swallow, so only the removal can keep "back" silent.
        back->removeFromParent();
        return true;
    };
    // The node is made, and its own listener added, before this call runs. Of the two listeners on
    // that node, the later one is expected to hear the press first.
    dispatcher()->addEventListenerWithSceneGraphPriority(front, f.nodeWith("unused", 1, false, false));
    f.harness.tap({0, 0});
    EXPECT_EQ(f.log, "front:down unused:down front:up ");
}

TEST(TouchDispatch, PausedOrDetachedNodesHearNothingAndHiddenOnesKeepTheirPlace) {
    Fixture f;
    Node* paused = f.nodeWith("paused", 3, true, true);
    paused->pause();
    Node* hidden = f.nodeWith("hidden", 2, false, false);
    hidden->setVisible(false);
    // Never added to the scene, so its listener has no place in the drawing order.
    Node* detached = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(f.listen("detached", true, true), detached);
    f.nodeWith("plain", 1, false, false);
    f.harness.touchDown({0, 0});
    // "hidden" isn't drawn but still hears the press, before "plain", as its z says.
    EXPECT_EQ(f.log, "hidden:down plain:down ");
    f.log.clear();
    paused->resume();
    f.harness.touchDown({0, 0});
    // Once resumed, "paused" is the frontmost again. It claims and swallows, so the other two hear
    // nothing.
    EXPECT_EQ(f.log, "paused:down ");
}

TEST(TouchDispatch, DisablingTheDispatcherCancelsHeldTouches) {
    Fixture f;
    f.nodeWith("a", 0, true, true);
    f.harness.touchDown({0, 0});
    dispatcher()->setEnabled(false);
    f.harness.touchUp({0, 0});
    dispatcher()->setEnabled(true);
    // The cancel comes from switching the dispatcher off. The release is sent while it is off and
    // adds nothing.
    EXPECT_EQ(f.log, "a:down a:cancel ");
}

TEST(TouchDispatch, APressHandlerMayReplaceItselfWhileItRuns) {
    // The press handler was called in place, so a handler that replaced itself destroyed the closure it ran
    // in.
    Fixture f;
    auto* listener = EventListenerTouchOneByOne::create();
    std::string word(64, 'x');  // a closure this big lives on the heap
    listener->onTouchBegan = [&f, listener, word](engine::Touch*) {
        // Destroys the closure stored in the listener, along with its captured word and pointers.
        // The next line still uses them, so it works only if the dispatcher runs a copy that
        // outlives the assignment.
        listener->onTouchBegan = nullptr;
        f.log += word.substr(0, 4) + ":down ";
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, f.scene);
    f.harness.touchDown({0, 0});
    EXPECT_EQ(f.log, "xxxx:down ");
}

}  // namespace
