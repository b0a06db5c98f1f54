/*
 * Drives engine actions frame by frame on a node in a scene and checks when their calls fire, when
 * they end and what values they leave on the node. Timeline holds the scene harness, the node, a
 * clock and a text log: mark() builds calls that write to the log, play() advances the clock and
 * the frames, and a test then compares the whole log with one expected string. Tests that run
 * several actions at once or act halfway through step the harness directly and check only the
 * node. The easing curve table calls the curve functions with no scene at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using engine::CallFunc;
using engine::FiniteTimeAction;
using engine::Node;

namespace {

// Two decimals hide the drift of summed float frames, and the trailing space separates entries, so
// a whole run compares as one string.
std::string stamp(const char* what, double t) {
    char text[48];
    std::snprintf(text, sizeof text, "%s@%.2f ", what, t);
    return text;
}

// Runs `action` on a node in a running scene with frames of `dt` and
// records when each call in it fired and when the action ended.
struct Timeline {
    // Declared before the node, so it is destroyed after the node's reference is released.
    testing_support::SceneHarness harness;
    engine::RefPtr<Node> node;  // kept: some cases remove it from the scene
    double now = 0;
    std::string log;

    Timeline() {
        engine::Scene* scene = harness.runEmptyScene();
        node = Node::create();
        scene->addChild(node.get());
    }
    CallFunc* mark(const char* what) {
        // The call reads the clock when it fires, not when it is made. It captures this Timeline
        // and the bare pointer, so both the Timeline and the text must outlive the action; the
        // tests pass string literals.
        return CallFunc::create([this, what] { log += stamp(what, now); });
    }
    void play(engine::Action* action, double seconds, float dt) {
        node->runAction(action);
        // Rounded, not truncated: 1.0 / 0.1f can fall just below 10, and truncation would then
        // lose the last frame.
        int frames = int(std::lround(seconds / dt));
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame is stepped, so a call fired in the first 0.1 s
            // frame is stamped 0.10, not 0.00.
            now += dt;
            harness.stepFrames(1, dt);
            // Checked after the step, so calls of the last frame come before "end" in the log. The
            // loop goes on after the end, which lets a call that fires too late still show up.
            if (!ended && node->getNumberOfRunningActions() == 0) {
                ended = true;
                log += stamp("end", now);
            }
        }
    }
};

// The 0.5 s divide into whole frames at each of these lengths, from 30 frames of 1/60 s to a
// single one of 0.5 s. Playing for 1.0 s also shows that the node stays at 100 afterwards.
TEST(ActionTiming, AHalfSecondActionEndsAfterExactlyHalfASecondWhateverTheFrameCut) {
    for (float dt : {1 / 60.0f, 1 / 30.0f, 0.1f, 0.125f, 0.25f, 0.5f}) {
        Timeline t;
        t.play(engine::MoveTo::create(0.5f, {100, 0}), 1.0, dt);
        EXPECT_EQ(t.log, "end@0.50 ") << "dt " << dt;
        EXPECT_FLOAT_EQ(t.node->getPositionX(), 100) << "dt " << dt;
    }
}

TEST(ActionTiming, ASequenceHandsItsLeftoverTimeToTheNextPart) {
    // Calls fire in the frame whose time reaches them: at 0.25 s frames the
    // move ends in the second frame (0.30 s is passed by 0.50 s) and its
    // leftover 0.2 s runs the delay out in that same frame.
    struct Case {
        float dt;
        const char* log;
    };
    // The end at 1.00 is 0.3 + 0.2 + 0.5. If each part began only at a frame boundary, the 0.25 s
    // row would finish the move at 0.50, the delay at 0.75 and the last move at 1.25.
    const Case cases[] = {
        {1 / 60.0f, "start@0.02 moved@0.30 waited@0.50 end@1.00 "},
        {0.1f, "start@0.10 moved@0.30 waited@0.50 end@1.00 "},
        {0.25f, "start@0.25 moved@0.50 waited@0.50 end@1.00 "},
    };
    for (const Case& c : cases) {
        Timeline t;
        auto* sequence = engine::Sequence::create({t.mark("start"), engine::MoveBy::create(0.3f, {30, 0}),
                                                   t.mark("moved"), engine::DelayTime::create(0.2f),
                                                   t.mark("waited"), engine::MoveBy::create(0.5f, {0, 50})});
        t.play(sequence, 1.5, c.dt);
        EXPECT_EQ(t.log, c.log) << "dt " << c.dt;
        EXPECT_FLOAT_EQ(t.node->getPositionX(), 30);
        EXPECT_FLOAT_EQ(t.node->getPositionY(), 50);
    }
}

// The 0.6 s fade sets the end, while the nested sequence fires its call at 0.4 s without ending
// the spawn.
TEST(ActionTiming, SpawnRunsItsPartsTogetherAndEndsWithTheLongest) {
    Timeline t;
    auto* spawn =
        engine::Spawn::create({engine::MoveBy::create(0.2f, {20, 0}), engine::FadeTo::create(0.6f, 0),
                               engine::Sequence::create({engine::DelayTime::create(0.4f), t.mark("mid")})});
    t.play(spawn, 1.0, 0.1f);
    EXPECT_EQ(t.log, "mid@0.40 end@0.60 ");
    EXPECT_EQ(t.node->getOpacity(), 0);
}

TEST(ActionTiming, RepeatCountsPassesAndForeverCallsItsHookEveryPass) {
    Timeline t;
    // Passes of 0.25 s are due at 0.25, 0.50 and 0.75, which 0.1 s frames reach at 0.30, 0.50 and
    // 0.80. Dropping the leftover at each pass would give 0.30, 0.60 and 0.90.
    t.play(engine::Repeat::create(
               engine::Sequence::create({engine::MoveBy::create(0.25f, {1, 0}), t.mark("pass")}), 3),
           1.0, 0.1f);
    EXPECT_EQ(t.log, "pass@0.30 pass@0.50 pass@0.80 end@0.80 ");
    EXPECT_FLOAT_EQ(t.node->getPositionX(), 3);

    // A fresh Timeline, so the clock and log start from zero. No "end" is expected, as the action
    // is still running when play() stops.
    Timeline forever;
    forever.play(engine::RepeatForever::create(
                     engine::Sequence::create({engine::DelayTime::create(0.3f), forever.mark("hook")})),
                 1.0, 0.1f);
    EXPECT_EQ(forever.log, "hook@0.30 hook@0.60 hook@0.90 ");
}

TEST(ActionTiming, ACallThatRemovesItsNodeEndsTheRestOfTheSequence) {
    Timeline t;
    auto* sequence = engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::RemoveSelf::create(), t.mark("after removal")});
    t.play(sequence, 0.5, 0.1f);
    // Removal leaves the node with no running actions, which play() logs as the end. The node can
    // still be queried because Timeline holds a reference.
    EXPECT_EQ(t.log, "end@0.10 ");
    EXPECT_EQ(t.node->getParent(), nullptr);
}

TEST(ActionTiming, ARemovalInsideANestedPartEndsTheInnerPartToo) {
    // A part that stopped every action as it finished left the nested sequence it sat in running its
    // remaining parts.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below may not capture; the actions they combine
        // come in as arguments.
        engine::Action* (*wrap)(FiniteTimeAction* inner, FiniteTimeAction* afterwards);
    };
    const Case cases[] = {
        {"sequence",
         [](FiniteTimeAction* inner, FiniteTimeAction* afterwards) -> engine::Action* {
             return engine::Sequence::create({inner, afterwards});
         }},
        {"spawn",
         [](FiniteTimeAction* inner, FiniteTimeAction* afterwards) -> engine::Action* {
             // The 0.05 s delay is shorter than the inner 0.1 s, so the spawn is still waiting on
             // the inner sequence when the removal happens.
             return engine::Sequence::create(
                 {engine::Spawn::create({inner, engine::DelayTime::create(0.05f)}), afterwards});
         }},
    };
    for (const Case& c : cases) {
        Timeline t;
        auto* inner = engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::RemoveSelf::create(), t.mark("inner after removal")});
        t.play(c.wrap(inner, t.mark("outer after removal")), 0.5, 0.1f);
        EXPECT_EQ(t.log, "end@0.10 ") << c.name;
        EXPECT_EQ(t.node->getParent(), nullptr) << c.name;
    }
}

TEST(ActionTiming, StopByTagLeavesOtherActionsRunning) {
    Timeline t;
    auto* move = engine::MoveBy::create(1, {100, 0});
    move->setTag(1005);
    t.node->runAction(move);
    t.node->runAction(engine::FadeOut::create(1));
    t.harness.stepSeconds(0.5);
    t.node->stopActionByTag(1005);
    t.harness.stepSeconds(0.5);
    // Half of the 100 points were covered at the stop, and the second half second adds nothing,
    // while the fade runs on to 0.
    EXPECT_NEAR(t.node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(t.node->getOpacity(), 0);
    EXPECT_EQ(t.node->getActionByTag(1005), nullptr);
}

TEST(ActionTiming, AnActionRunningOnOneNodeIsNotStartedOnAnother) {
    // Running one action object on a second node retargeted it: it stepped twice a frame there and froze the
    // first node.
    Timeline t;
    Node* other = Node::create();
    t.harness.runningScene()->addChild(other);
    // The reference keeps the action alive after the first node has finished with it.
    engine::RefPtr<engine::MoveBy> move = engine::MoveBy::create(1, {100, 0});  // kept for the second run
    t.node->runAction(move.get());
    other->runAction(move.get());
    t.harness.stepSeconds(0.5);
    // 50 after half a second means one step per frame; being stepped twice would have carried a
    // node further.
    EXPECT_NEAR(t.node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    t.harness.stepSeconds(0.5);
    other->runAction(move.get());  // ended on the first node, so free to run again
    t.harness.stepSeconds(1.0);
    EXPECT_NEAR(other->getPositionX(), 100, 1e-3);
}

// Two moves on one node work only if each adds its own change; setting absolute positions would
// let one overwrite the other.
TEST(ActionTiming, ByActionsOnOneNodeAddUp) {
    Timeline t;
    t.node->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    t.node->runAction(engine::MoveBy::create(0.5f, {0, 20}));
    t.node->runAction(engine::RotateBy::create(0.5f, 90));
    t.harness.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(t.node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(t.node->getPositionY(), 20);
    EXPECT_FLOAT_EQ(t.node->getRotation(), 90);
}

TEST(ActionTiming, ToActionsStartFromTheCurrentValue) {
    Timeline t;
    t.node->setScale(2);
    t.node->setOpacity(100);
    t.node->setRotation(350);
    t.node->runAction(engine::ScaleTo::create(1, 4));
    t.node->runAction(engine::FadeTo::create(1, 200));
    t.node->runAction(engine::RotateTo::create(1, 10));  // the short way, through 360
    t.node->runAction(engine::TintTo::create(1, 0, 100, 255));
    t.harness.stepSeconds(0.5);
    EXPECT_NEAR(t.node->getScale(), 3, 1e-3);
    EXPECT_EQ(t.node->getOpacity(), 150);
    // From 350 to 10 the short way is +20, so halfway is 360, not wrapped to 0; the long way would
    // pass 180 here.
    EXPECT_NEAR(t.node->getRotation(), 360, 1e-3);
    // The halves from white, 127.5 and 177.5, are cut down to 127 and 177; blue stays at 255.
    EXPECT_EQ(t.node->getColor(), engine::Color3B(127, 177, 255));
}

TEST(Easing, CurvesHaveTheirShapes) {
    struct Case {
        const char* name;
        float (*curve)(float);
        float at, expected;
    };
    // With 2 as the exponent, in gives 0.5² = 0.25 and out gives the root of 0.25, 0.5. In-out
    // squares the doubled time and halves it: 0.25 becomes 0.5, 0.25, then 0.125, and 0.75 mirrors
    // that as 1 - 0.125 = 0.875.
    const Case cases[] = {
        {"in 2 at half", [](float t) { return engine::EaseIn::curve(t, 2); }, 0.5f, 0.25f},
        {"out 2 at quarter", [](float t) { return engine::EaseOut::curve(t, 2); }, 0.25f, 0.5f},
        {"in-out 2 at quarter", [](float t) { return engine::EaseInOut::curve(t, 2); }, 0.25f, 0.125f},
        {"in-out 2 at three quarters", [](float t) { return engine::EaseInOut::curve(t, 2); }, 0.75f, 0.875f},
        {"back out ends at 1", engine::EaseBackOut::curve, 1, 1},
        {"back out overshoots", engine::EaseBackOut::curve, 0.7f, 1.0802f},
        {"bounce out ends at 1", engine::EaseBounceOut::curve, 1, 1},
        {"bounce out first landing", engine::EaseBounceOut::curve, 1 / 2.75f, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve(c.at), c.expected, 1e-3) << c.name;
}

// The curve passes 1 before it settles, so the node goes beyond 100 on its way; the exact final
// value shows that the overshoot is not left behind.
TEST(Easing, AnEasedActionKeepsItsDurationAndEndsExactly) {
    Timeline t;
    t.play(engine::EaseBackOut::create(engine::MoveTo::create(0.4f, {100, 0})), 1.0, 0.1f);
    EXPECT_EQ(t.log, "end@0.40 ");
    EXPECT_FLOAT_EQ(t.node->getPositionX(), 100);
}

}  // namespace
