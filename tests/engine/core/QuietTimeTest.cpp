// A window sleeps while nothing is due: the Director must never call a time
// quiet when a frame in it would change something, and should know the
// pauses it can (a delay, a timer's wait).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using engine::Node;

// The answer when nothing at all is due. No finite number of seconds can stand in for it, because
// a finite answer means that a change comes then.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr float kFrame = 1.0f / 60;

// The title's pulse: wait, grow, wait, shrink, forever.
engine::Action* pulse(Node* node) {
    // One round lasts 1.1 s: the scale becomes 1.05 at 0.55 s and 1.0 again at 1.1 s, and the two
    // calls take no time themselves. The closures keep the bare node pointer, so the node must
    // live as long as the action runs.
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(0.55f),
        engine::CallFunc::create([node] { node->setScale(1.05f); }),
        engine::DelayTime::create(0.55f),
        engine::CallFunc::create([node] { node->setScale(1.0f); }),
    }));
}

// Each row starts one kind of work on a new node, steps some frames, and compares the Director's
// answer with the time that should be left.
TEST(QuietTime, EachKindOfWorkSaysHowLongNothingIsDue) {
    struct Case {
        const char* name;
        std::function<void(Node*)> start;
        int framesStepped;  // after start, before asking
        double quiet;       // expected, after those frames
    };
    // A wait is expected to shrink by the frames already stepped: the 2 s timer has 1.9 s left
    // after 6 frames. For the pulse, 40 frames are 0.667 s, inside the second wait, which ends at
    // 1.1 s, so 0.433 s are left. 67 frames are 1.117 s, which is 0.017 s into the next round, so
    // 0.533 s are left.
    const Case cases[] = {
        {"nothing at all", [](Node*) {}, 1, kNever},
        {"a per-frame update", [](Node* n) { n->schedule([](float) {}, "every frame"); }, 1, 0},
        {"a timer every 2 s", [](Node* n) { n->schedule([](float) {}, 2.0f, "timer"); }, 6, 2.0 - 6 * kFrame},
        {"a timer once after 1 s", [](Node* n) { n->scheduleOnce([](float) {}, 1.0f, "once"); }, 3,
         1.0 - 3 * kFrame},
        {"a move",
         [](Node* n) {
             // A move changes the position in every frame it runs, so the quiet time is zero, not
             // the second until it ends.
             n->runAction(engine::MoveBy::create(1, {10, 0}));
         },
         1, 0},
        {"a delay then a move",
         [](Node* n) {
             n->runAction(
                 engine::Sequence::create({engine::DelayTime::create(1), engine::MoveBy::create(1, {5, 0})}));
         },
         6, 1.0 - 6 * kFrame},
        {"the move after the delay",
         [](Node* n) {
             // 61 frames are 1.017 s, just past the delay. The move is now the running step of the
             // sequence, and the answer drops to zero.
             n->runAction(
                 engine::Sequence::create({engine::DelayTime::create(1), engine::MoveBy::create(1, {5, 0})}));
         },
         61, 0},
        {"a pulse, waiting", [](Node* n) { n->runAction(pulse(n)); }, 6, 0.55 - 6 * kFrame},
        {"a pulse, in its second wait", [](Node* n) { n->runAction(pulse(n)); }, 40, 1.1 - 40 * kFrame},
        {"a pulse, started over", [](Node* n) { n->runAction(pulse(n)); }, 67, 0.55 - (67 * kFrame - 1.1)},
        {"two delays side by side",
         [](Node* n) {
             // Of two delays running together the one that ends first decides: 0.5 s less one
             // frame, about 0.483 s.
             n->runAction(
                 engine::Spawn::create({engine::DelayTime::create(1), engine::DelayTime::create(0.5f)}));
         },
         1, 0.5 - kFrame},
        {"a delay repeated",
         [](Node* n) { n->runAction(engine::Repeat::create(engine::DelayTime::create(0.5f), 3)); }, 1,
         0.5 - kFrame},
        {"an action on a paused node",
         [](Node* n) {
             n->runAction(engine::MoveBy::create(1, {10, 0}));
             // Pausing comes after the move is started, so the row shows that work held by a
             // paused node doesn't count as due.
             n->pause();
         },
         1, kNever},
    };
    for (const Case& c : cases) {
        // Every row builds its own harness and scene, so its node has only the work that row gives
        // it.
        testing_support::Harness harness;
        engine::Scene* scene = harness.runEmptyScene();
        Node* node = Node::create();
        scene->addChild(node);
        c.start(node);
        harness.stepFrames(c.framesStepped);
        const double quiet = engine::Director::getInstance()->secondsUntilNextChange();
        // Infinity minus infinity is NaN, which no tolerance accepts, so the endless case can't go
        // through EXPECT_NEAR.
        if (std::isinf(c.quiet)) {
            EXPECT_TRUE(std::isinf(quiet)) << c.name << ": " << quiet;
        } else {
            EXPECT_NEAR(quiet, c.quiet, 1e-4) << c.name;
        }
    }
}

TEST(QuietTime, WorkWaitingForTheNextFrameIsNeverQuiet) {
    testing_support::Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    harness.stepFrames(1);
    engine::Director* director = engine::Director::getInstance();
    // The zeros below mean something only if the empty scene is quiet to begin with, so the test
    // stops here if it isn't.
    ASSERT_TRUE(std::isinf(director->secondsUntilNextChange()));

    // Added between frames: a pause counts from its start, a move is due.
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::DelayTime::create(5));
    // No frame has run since the delay was added, so the full 5 s are left and an exact comparison
    // holds.
    EXPECT_EQ(director->secondsUntilNextChange(), 5);
    node->runAction(engine::MoveBy::create(1, {1, 0}));
    EXPECT_EQ(director->secondsUntilNextChange(), 0);
    // One frame more than the move's 1 s, so rounding can't leave it unfinished. Only the delay
    // remains, with 5 - 1.017 = 3.983 s to go.
    harness.stepFrames(61);
    EXPECT_NEAR(director->secondsUntilNextChange(), 5 - 61 * kFrame, 1e-4);

    director->queueTouch(engine::TouchPhase::Began, 0, {10, 10});
    EXPECT_EQ(director->secondsUntilNextChange(), 0) << "a queued touch";
    // This frame uses up the touch, so the next zero can come only from the posted work. The frame
    // after the post does the same for the scene change.
    harness.stepFrames(1);

    engine::MainThreadQueue::getInstance().post([] {});
    EXPECT_EQ(director->secondsUntilNextChange(), 0) << "work posted by another thread";
    harness.stepFrames(1);

    director->replaceScene(engine::Scene::create());
    EXPECT_EQ(director->secondsUntilNextChange(), 0) << "a scene change";
}

TEST(QuietTime, SteppingThroughAQuietSpanChangesNothingAndTheChangeComesAtItsEnd) {
    // What the loop relies on: a frame stepped by the whole quiet span at
    // once lands exactly on the change.
    testing_support::Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    Node* label = Node::create();
    scene->addChild(label);
    label->runAction(pulse(label));
    harness.stepFrames(1);
    engine::Director* director = engine::Director::getInstance();
    const double quiet = director->secondsUntilNextChange();
    // Half of the span, about 0.267 s in a single frame, must leave the scale as it was.
    harness.stepFrames(1, float(quiet) * 0.5f);
    EXPECT_EQ(label->getScale(), 1.0f);
    // The span is asked for again because half of it is used up. Stepping by what is left brings
    // the delay to its full 0.55 s, and the call that follows it must run in this same frame.
    harness.stepFrames(1, float(director->secondsUntilNextChange()));
    EXPECT_EQ(label->getScale(), 1.05f);
}

}  // namespace
