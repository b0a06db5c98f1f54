/*
 * Exercises the director: how a window maps to design points, and in what order scenes enter, are
 * shown, exit and are cleaned up. Scenes append their lifecycle calls to a shared string, frames
 * are stepped by hand through the harness, and the string is then compared as a whole, so the
 * order counts as much as the calls. A requested scene change waits for a later point in the
 * frame, so the tests step at least one frame before they look. The log has to be declared before
 * the harness, whose end still writes to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "tests/support/SceneHarness.h"

using engine::Director;

namespace {

// A scene that logs its life to a shared string.
class LoggingScene : public engine::Scene {
public:
    // Sets the name and log before the scene is handed out, since every lifecycle call writes
    // through log_. The scene is autoreleased, so the caller does not own it and must not delete
    // it.
    static LoggingScene* create(std::string name, std::string* log) {
        auto* scene = new LoggingScene();
        scene->init();
        scene->name_ = std::move(name);
        scene->log_ = log;
        scene->autorelease();
        return scene;
    }
    // Each override calls the base class first, so an entry means that the engine's own part of
    // that step is done.
    void onEnter() override {
        Scene::onEnter();
        *log_ += name_ + ":enter ";
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        *log_ += name_ + ":shown ";
    }
    void onExit() override {
        Scene::onExit();
        *log_ += name_ + ":exit ";
    }
    void cleanup() override {
        Scene::cleanup();
        *log_ += name_ + ":cleanup ";
    }

private:
    std::string name_;
    std::string* log_ = nullptr;
};

// With FixedWidth the height follows the window: 2340 * 750 / 1080 = 1625. Letterboxed, it stays
// at the design's 1334 whatever the window's shape. The rows share one director, so each sets both
// policy and frame size.
TEST(Director, VisibleSizeKeepsTheDesignWidthAndFollowsThePolicy) {
    testing_support::SceneHarness harness;
    using engine::ViewPolicy;
    struct Case {
        engine::Size frame;
        ViewPolicy policy;
        float height;
    };
    const Case cases[] = {
        {{375, 667}, ViewPolicy::FixedWidth, 1334},
        {{1080, 2340}, ViewPolicy::FixedWidth, 1625},
        {{750, 1000}, ViewPolicy::FixedWidth, 1000},
        // Taller or wider than the phone: letterboxed, the layout still sees 1334.
        {{1080, 2340}, ViewPolicy::FixedWidthLetterboxed, 1334},
        {{750, 1000}, ViewPolicy::FixedWidthLetterboxed, 1334},
        {{1600, 900}, ViewPolicy::FixedWidthLetterboxed, 1334},
    };
    for (const Case& c : cases) {
        Director::getInstance()->setViewPolicy(c.policy);
        Director::getInstance()->setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(Director::getInstance()->getVisibleSize().width, 750);
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().height, c.height, 0.5)
            << c.frame.width << "x" << c.frame.height << " letterboxed "
            << (c.policy == ViewPolicy::FixedWidthLetterboxed);
    }
}

// The engine knew the game's 750 x 1334; it lays out by whatever design the
// program gives it, and assumes none before.
TEST(Director, TheDesignIsTheOneTheProgramGives) {
    // Starts from a director that nobody has configured, hence no harness here. A width of 600 on
    // a 300-point window is a scale of 2, so 500 points of height show 1000 design points, until
    // letterboxing holds it at 800.
    engine::SingletonRegistry::destroyAll();
    EXPECT_EQ(Director::getInstance()->getDesignResolutionSize(), engine::Size(0, 0));
    Director::getInstance()->setDesignResolutionSize(600, 800);
    Director::getInstance()->setFrameSize({300, 500});
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), engine::Size(600, 1000));
    Director::getInstance()->setViewPolicy(engine::ViewPolicy::FixedWidthLetterboxed);
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), engine::Size(600, 800));
    // Drops the director with the 600 x 800 design, so that later tests do not inherit it.
    engine::SingletonRegistry::destroyAll();
}

// Frame points run down from the top left, design points up from the bottom left, so y is flipped
// as well as scaled. In the 375 x 950 window the scale is 0.5 and the design takes 667 points of
// height, which leaves bars of (950 - 667) / 2 = 141.5. The window's bottom edge is thus 141.5 /
// 0.5 = 283 design points below zero.
TEST(Director, FramePointsMapToDesignPointsForEveryAspectRatio) {
    struct Case {
        const char* name;
        engine::Size frame;
        engine::Vec2 framePoint;
        engine::Vec2 design;
    };
    // Letterboxed, as the desktop window is.
    const Case cases[] = {
        {"phone-shaped window, top left", {375, 667}, {0, 0}, {0, 1334}},
        {"phone-shaped window, bottom right", {375, 667}, {375, 667}, {750, 0}},
        {"phone-shaped window, middle", {375, 667}, {187.5f, 333.5f}, {375, 667}},
        {"wide window: the centre is the design's centre", {1500, 1000}, {750, 500}, {375, 667}},
        {"wide window: the area's left edge is x 0",
         {1500, 1000},
         {1500 / 2.0f - 375 * 1000 / 1334.0f, 1000},
         {0, 0}},
        {"wide window: the left bar lies left of the design", {1500, 1000}, {0, 0}, {-625.5f, 1334}},
        {"tall window: the centre is the design's centre", {375, 950}, {187.5f, 475}, {375, 667}},
        {"tall window: the area's top edge is y 1334", {375, 950}, {0, 141.5f}, {0, 1334}},
        {"tall window: the bottom bar lies under the design", {375, 950}, {0, 950}, {0, -283}},
    };
    testing_support::SceneHarness harness;
    Director::getInstance()->setViewPolicy(engine::ViewPolicy::FixedWidthLetterboxed);
    for (const Case& c : cases) {
        Director::getInstance()->setFrameSize(c.frame);
        engine::Vec2 design = Director::getInstance()->frameToDesign(c.framePoint);
        EXPECT_NEAR(design.x, c.design.x, 0.01) << c.name;
        EXPECT_NEAR(design.y, c.design.y, 0.01) << c.name;
    }
}

// The second CallFunc still runs after the replace was requested, in the same frame. Only then
// does the old scene exit and get cleaned up, before the new one enters; an immediate swap would
// pull the scene out from under its own running actions.
TEST(Director, AReplaceRequestedDuringAFrameTakesEffectAfterItsActions) {
    std::string log;  // outlives the harness, which ends the scenes
    testing_support::SceneHarness harness;
    harness.run(LoggingScene::create("a", &log));
    auto* b = LoggingScene::create("b", &log);
    harness.runningScene()->runAction(
        engine::Sequence::create({engine::CallFunc::create([&] {
                                      Director::getInstance()->replaceScene(b);
                                      log += "requested ";
                                  }),
                                  engine::CallFunc::create([&] { log += "same-frame "; })}));
    harness.stepFrames(1);
    EXPECT_EQ(log, "a:enter a:shown requested same-frame a:exit a:cleanup b:enter b:shown ");
    EXPECT_EQ(harness.runningScene(), b);
}

// A push makes the scene below exit but does not clean it up, so it can enter again later. A pop
// does both to the scene on top, then brings the lower one back.
TEST(Director, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    std::string log;  // outlives the harness, which ends the scenes
    testing_support::SceneHarness harness;
    auto* a = LoggingScene::create("a", &log);
    harness.run(a);
    Director::getInstance()->pushScene(LoggingScene::create("b", &log));
    harness.stepFrames(1);
    Director::getInstance()->popScene();
    harness.stepFrames(1);
    EXPECT_EQ(log, "a:enter a:shown a:exit b:enter b:shown b:exit b:cleanup a:enter a:shown ");
    EXPECT_EQ(harness.runningScene(), a);
}

// The first frame starts the fade: b enters at once, while a has not yet exited. The fade lasts
// 0.8 * 60 = 48 frames more, so after 47 of them the handover is still to come and the next one
// brings it. Touches are off for that whole stretch and must come back on.
TEST(Director, AFadeTransitionHandsOverAfterItsDurationWithTouchesOff) {
    std::string log;  // outlives the harness, which ends the scenes
    testing_support::SceneHarness harness;
    harness.run(LoggingScene::create("a", &log));
    log.clear();
    auto* b = LoggingScene::create("b", &log);
    Director::getInstance()->replaceScene(engine::TransitionFade::create(0.8f, b, engine::Color3B::WHITE));
    harness.stepFrames(1);
    EXPECT_EQ(log, "b:enter ");
    EXPECT_FALSE(Director::getInstance()->getEventDispatcher()->isEnabled());
    harness.stepFrames(47);
    EXPECT_NE(harness.runningScene(), b);
    harness.stepFrames(1);  // 0.8 s after the transition began
    EXPECT_EQ(harness.runningScene(), b);
    EXPECT_EQ(log, "b:enter a:exit a:cleanup b:shown ");
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled());
}

// Ending the director cleaned the running scene up twice (once as the running
// scene, once more from the stack).
TEST(Director, EndingTheDirectorCleansEachSceneUpOnce) {
    // Declared before the harness because locals are destroyed in reverse order.
    std::string log;
    testing_support::SceneHarness harness;
    harness.run(LoggingScene::create("a", &log));
    Director::getInstance()->pushScene(LoggingScene::create("b", &log));
    harness.stepFrames(1);
    log.clear();
    Director::destroyInstance();
    // Scene a already exited when b was pushed over it, so it is cleaned up without a second exit.
    EXPECT_EQ(log, "b:exit b:cleanup a:cleanup ");
}

// The 30 paused frames are not made up for afterwards: 30 frames after resume are half of a
// one-second move, so 30 of its 60 points.
TEST(Director, PauseStopsUpdatesAndActionsButNotTheFrames) {
    testing_support::SceneHarness harness;
    engine::Scene* scene = harness.runEmptyScene();
    auto* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    Director::getInstance()->pause();
    harness.stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    Director::getInstance()->resume();
    harness.stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST(Director, ATransitionReplacedByAnotherStillEndsItsIncomingScene) {
    // A transition that reached its end under a second one counted as finished, so its incoming scene never
    // exited.
    std::string log;  // outlives the harness, which ends the scenes
    testing_support::SceneHarness harness;
    harness.run(LoggingScene::create("a", &log));
    log.clear();
    Director::getInstance()->replaceScene(
        engine::TransitionFade::create(1.0f, LoggingScene::create("b", &log)));
    // Half of the 60 frames that the first fade needs, so it is still under way when the second
    // one replaces it.
    harness.stepFrames(30);
    auto* c = LoggingScene::create("c", &log);
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, c));
    // Twice the length of the second fade, which also takes in the moment when the first would
    // have ended. b has entered but is never shown, and it still has to exit and be cleaned up
    // when the second fade hands over to c.
    harness.stepFrames(120);
    EXPECT_EQ(harness.runningScene(), c);
    EXPECT_EQ(log, "b:enter c:enter a:exit a:cleanup b:exit b:cleanup c:shown ");
}

}  // namespace
