// The application's run loop, headless: launch, frames, lifecycle, the
// platform events that reach the game, the screenshot and the exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "backend/SdlEventPump.h"
#include "backend/SdlRunLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/RunOptions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TextInputDelegate.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using engine::Director;
using engine::RunOptions;
using engine::SdlEventPump;
using Simulated = SdlEventPump::Simulated;

// Runs `steps[n]` during frame n (counting from 1; the scene runs from
// frame 2 on, as a scene given at launch takes effect at the end of frame 1)
// and writes every lifecycle call into a log.
class ScriptedApp : public engine::Application {
public:
    // What launch reports to run. When it is false, run returns 1, although the scene has already
    // been handed to the director by then.
    bool launchResult = true;
    std::string log;
    std::map<unsigned long, std::function<void()>> steps;
    // Number of the latest frame in which the scene was updated. It stays 0 if no frame got as far
    // as running the scene.
    unsigned long lastFrame = 0;

    // Sets 60 frames a second, which the time limits in the tests rest on: 0.5 s is 30 frames. The
    // scene's scheduled callback drives the steps, so a step runs in the middle of a frame, and a
    // frame without a step still moves lastFrame on.
    bool applicationDidFinishLaunching() override {
        log += "launch ";
        Director* director = Director::getInstance();
        director->setAnimationInterval(1.0 / 60.0);
        scene_ = engine::Scene::create();
        scene_->schedule(
            [this](float) {
                // getTotalFrames counts finished frames, so the one in progress is one more:
                // during frame 2 it gives 1, and lastFrame becomes 2.
                lastFrame = Director::getInstance()->getTotalFrames() + 1;
                if (auto step = steps.find(lastFrame); step != steps.end()) step->second();
            },
            "script");
        director->runWithScene(scene_);
        return launchResult;
    }
    // Logs whether the director is still animating at the moment of the call. The tests expect 1,
    // since the frames stop after this callback and not before it.
    void applicationDidEnterBackground() override {
        log += "background(animating=" + std::to_string(Director::getInstance()->isAnimating()) + ") ";
    }
    void applicationWillEnterForeground() override { log += "foreground "; }

    [[nodiscard]] engine::Scene* scene() const { return scene_; }

private:
    // Null until launch. This plain pointer holds no reference, and the director is destroyed by
    // the end of run, so scene() is for use inside steps.
    engine::Scene* scene_ = nullptr;
};

RunOptions headlessFrames(long frames) {
    RunOptions options;
    options.headless = true;
    options.frames = frames;
    return options;
}

// Events are queued, not handled on the spot: a Restore sent from the background callback is heard
// after that callback has ended. The pump is gone once run returns, so call this from steps and
// lifecycle callbacks. A failed ASSERT_NE leaves this helper alone; the calling step goes on.
void simulate(Simulated kind, engine::Vec2 point = {}, std::string text = {}) {
    ASSERT_NE(engine::runningEventPump(), nullptr);
    engine::runningEventPump()->simulate({kind, point, std::move(text)});
}

// Rows that must be refused are checked by a fragment of the error text, so their option columns
// are fillers. The nan row has a reason of its own: NaN compares false with every number, so a
// check written as "seconds <= 0" would let it through.
TEST(RunOptionsTest, CommandLineIsReadOrRefusedWithAReason) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        bool headless;
        long frames;
        double seconds;
        const char* screenshot;
        const char* errorPart;
    };
    const Case cases[] = {
        {{}, true, false, 0, 0, "", ""},
        {{"--headless", "--frames", "3", "--screenshot", "a.png"}, true, true, 3, 0, "a.png", ""},
        {{"--seconds", "1.5", "--data-dir", "x"}, true, false, 0, 1.5, "", ""},
        {{"--frames"}, false, false, 0, 0, "", "needs a value"},
        {{"--frames", "0"}, false, false, 0, 0, "", "at least 1"},
        {{"--frames", "3x"}, false, false, 0, 0, "", "whole number"},
        {{"--seconds", "-1"}, false, false, 0, 0, "", "above 0"},
        {{"--seconds", "nan"}, false, false, 0, 0, "", "above 0"},
        {{"--screenshot", ""}, false, false, 0, 0, "", "file name"},
    };
    for (const Case& c : cases) {
        // The first argument is the program's name, which parse steps over: it does not turn up in
        // rest at the end of this test.
        std::vector<const char*> argv{"velmira"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunOptions options;
        std::string error;
        bool ok = RunOptions::parse(int(argv.size()), argv.data(), options, error);
        std::string name = c.args.empty() ? "(none)" : std::string(c.args[0]) + "...";
        EXPECT_EQ(ok, c.ok) << name;
        if (!ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << name << ": " << error;
            continue;
        }
        EXPECT_EQ(options.headless, c.headless) << name;
        EXPECT_EQ(options.frames, c.frames) << name;
        EXPECT_DOUBLE_EQ(options.seconds, c.seconds) << name;
        EXPECT_EQ(options.screenshotFile, c.screenshot) << name;
    }
    // An option that parse does not know is no error. It goes into rest together with its value,
    // in the order given.
    RunOptions options;
    std::string error;
    const char* argv[] = {"velmira", "--data-dir", "x"};
    ASSERT_TRUE(RunOptions::parse(3, argv, options, error));
    EXPECT_EQ(options.rest, (std::vector<std::string>{"--data-dir", "x"}));
}

TEST(ApplicationTest, HeadlessRunStepsTheFramesAskedAndCleansUp) {
    testing_support::Harness harness;
    ScriptedApp app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    EXPECT_EQ(app.run(headlessFrames(5)), 0);
    EXPECT_EQ(app.log, "launch ");
    EXPECT_EQ(app.lastFrame, 5u);
    // peekInstance looks without creating. getInstance would make a new director here and hide
    // whether run had destroyed the old one.
    EXPECT_EQ(Director::peekInstance(), nullptr);
    EXPECT_EQ(engine::runningEventPump(), nullptr);
}

// With the interval of 1/60 s set at launch, half a second is 0.5 * 60 = 30 frames. No frame count
// is given, so the time alone ends the run.
TEST(ApplicationTest, SecondsOfHeadlessFramesCountFrameTime) {
    testing_support::Harness harness;
    ScriptedApp app;
    RunOptions options;
    options.headless = true;
    options.seconds = 0.5;
    EXPECT_EQ(app.run(options), 0);
    EXPECT_EQ(app.lastFrame, 30u);
}

// Launch has given the director a scene before it returns false, so the failing path has to tear
// the director down as well.
TEST(ApplicationTest, LaunchThatFailsEndsWithExitCodeOneAndNoFrames) {
    testing_support::Harness harness;
    ScriptedApp app;
    app.launchResult = false;
    EXPECT_EQ(app.run(headlessFrames(5)), 1);
    EXPECT_EQ(Director::peekInstance(), nullptr);
}

TEST(ApplicationTest, WithoutAnInstalledRunLoopTheRunFailsBeforeLaunching) {
    testing_support::Harness harness;
    engine::RunLoop::destroyInstance();
    ScriptedApp app;
    EXPECT_EQ(app.run(headlessFrames(5)), 1);
    // The log lacks even "launch ", which shows that run gave up before it called
    // applicationDidFinishLaunching.
    EXPECT_EQ(app.log, "");
}

// The background callback queues the restore itself: nothing else runs
// while the frames are stopped.
class BackgroundingApp : public ScriptedApp {
public:
    void applicationDidEnterBackground() override {
        // The base class logs first, so "background" stands in the log before anything the queued
        // restore brings about.
        ScriptedApp::applicationDidEnterBackground();
        simulate(Simulated::Restore);
    }
    void applicationWillEnterForeground() override {
        // Expected to log 0: the frames start again after this callback, the mirror image of the
        // background one.
        log += "foreground(animating=" + std::to_string(Director::getInstance()->isAnimating()) + ") ";
    }
};

TEST(ApplicationTest, LifecycleCallbacksComeInOrderAndStopAndRestartTheFrames) {
    testing_support::Harness harness;
    BackgroundingApp app;
    app.steps[3] = [&app] {
        app.log += "frame3 ";
        simulate(Simulated::Minimise);
        simulate(Simulated::Minimise);  // twice: heard once
    };
    app.steps[4] = [&app] { app.log += "frame4 "; };
    EXPECT_EQ(app.run(headlessFrames(5)), 0);
    EXPECT_EQ(app.log, "launch frame3 background(animating=1) foreground(animating=0) frame4 ");
    EXPECT_EQ(app.lastFrame, 5u);
}

// A headless run sent to the background never stepped again, so its time
// limit could not end it and nothing could bring it back.
TEST(ApplicationTest, HeadlessTimeGoesOnInTheBackgroundAndItsTicksCanBringTheRunBack) {
    // The app leaves in frame 3 and is brought back from onTick, which is called on every turn of
    // the loop, whether or not a frame is stepped. The limit is therefore measured in ticks, and
    // time spent away uses it up.
    testing_support::Harness harness;
    ScriptedApp app;
    app.steps[3] = [&app] { app.enterBackground(); };
    RunOptions options;
    options.headless = true;
    options.seconds = 1.0;
    double ticked = 0;
    int ticksAway = 0;
    options.onTick = [&](double seconds) {
        ticked += seconds;
        // The && keeps ticksAway from counting while the app is in front. The twelfth tick away
        // brings it back, so the count stops at 12.
        if (app.isInBackground() && ++ticksAway == 12) app.enterForeground();
    };
    EXPECT_EQ(app.run(options), 0);
    // Sixty ticks of 1/60 s are added up in floating point, so the sum is compared with a small
    // tolerance.
    EXPECT_NEAR(ticked, 1.0, 1e-9);
    EXPECT_EQ(ticksAway, 12);
    // 60 turns in all: 12 of them away, so 48 frames were stepped.
    EXPECT_EQ(app.lastFrame, 48u);
    EXPECT_EQ(app.log, "launch background(animating=1) foreground ");
}

// Nothing brings this run back. The limit of 0.5 s passes in background turns, so frame 2 stays
// the last one stepped, and the exit code is still 0.
TEST(ApplicationTest, AHeadlessRunLeftInTheBackgroundStillEndsAtItsTimeLimit) {
    testing_support::Harness harness;
    ScriptedApp app;
    app.steps[2] = [&app] { app.enterBackground(); };
    RunOptions options;
    options.headless = true;
    options.seconds = 0.5;
    EXPECT_EQ(app.run(options), 0);
    EXPECT_EQ(app.lastFrame, 2u);
}

// The limit of 100 frames is far off, so a last frame of 2 shows that the close ended the run, and
// that frame 2 was the last to be stepped.
TEST(ApplicationTest, ClosingTheWindowEndsTheRunNormally) {
    testing_support::Harness harness;
    ScriptedApp app;
    app.steps[2] = [] { simulate(Simulated::Close); };
    EXPECT_EQ(app.run(headlessFrames(100)), 0);
    EXPECT_EQ(app.lastFrame, 2u);
}

// In a 600 x 400 window the scale is 400 / 1334, so one window point is 3.335 design points, and
// window y runs down while design y runs up. The press at (310, 390) becomes x = (310 - 187.56) *
// 3.335 = 408 and y = (400 - 390) * 3.335 = 33. The log cuts the fractions off.
TEST(ApplicationTest, PointerEventsReachTheGameInDesignPointsAfterAResize) {
    testing_support::Harness harness;
    ScriptedApp app;
    std::string heard;
    app.steps[2] = [&] {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The listener's callbacks below copy this lambda, because it is local to step 2 and the
        // touches come a frame later. The string it refers to belongs to the test and outlives the
        // run.
        auto record = [&heard](const char* phase, engine::Touch* touch) {
            heard += std::string(phase) + "(" + std::to_string(int(touch->getLocation().x)) + "," +
                     std::to_string(int(touch->getLocation().y)) + ") ";
        };
        listener->onTouchBegan = [record](engine::Touch* t) {
            record("B", t);
            return true;
        };
        listener->onTouchMoved = [record](engine::Touch* t) { record("M", t); };
        listener->onTouchEnded = [record](engine::Touch* t) { record("E", t); };
        listener->onTouchCancelled = [record](engine::Touch* t) { record("C", t); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              app.scene());
        // A landscape window: the design's 1334 points span its 400, centred
        // between bars 187.56 points wide.
        simulate(Simulated::Resize, {600, 400});
    };
    app.steps[3] = [&] {
        heard += "frame(" + std::to_string(int(Director::getInstance()->getFrameSize().width)) + "x" +
                 std::to_string(int(Director::getInstance()->getFrameSize().height)) + ") ";
        simulate(Simulated::MouseDown, {310, 390});
        simulate(Simulated::MouseMove, {360, 100});
        simulate(Simulated::MouseUp, {360, 100});
        // x = 110 lies in the left bar, so the design x is negative: (110 - 187.56) * 3.335 =
        // -258. The touch is reported all the same. Losing the focus then cancels it; the mouse
        // touch has already ended, so there is a single C.
        simulate(Simulated::FingerDown, {110, 100});
        simulate(Simulated::FocusLost);
    };
    EXPECT_EQ(app.run(headlessFrames(5)), 0);
    EXPECT_EQ(heard, "frame(600x400) B(408,33) M(575,1000) E(575,1000) B(-258,1000) C(-258,1000) ");
}

// Logs what the keyboard does to a field: "+" and the text for an insert, "<" for a backspace, "
// detached" when the field loses the keyboard.
class TypedField : public engine::TextInputDelegate {
public:
    std::string log;
    void insertText(const std::string& text) override { log += "+" + text; }
    void deleteBackward() override { log += "<"; }
    void didDetachWithIME() override { log += " detached"; }
};

// The "x" of frame 2 has no field to go to and is dropped, not kept for the one attached in frame
// 3. In frame 4 Return detaches the field, so the "y" behind it in the queue is dropped too.
TEST(ApplicationTest, KeyboardReachesTheAttachedFieldOnlyWhileAttached) {
    testing_support::Harness harness;
    ScriptedApp app;
    TypedField field;
    app.steps[2] = [&] { simulate(Simulated::Text, {}, "x"); };  // nobody attached yet
    app.steps[3] = [&] { engine::TextInput::getInstance().attach(&field); };
    app.steps[4] = [&] {
        simulate(Simulated::Text, {}, "名前");
        simulate(Simulated::Backspace);
        simulate(Simulated::Return);
        simulate(Simulated::Text, {}, "y");
    };
    EXPECT_EQ(app.run(headlessFrames(6)), 0);
    EXPECT_EQ(field.log, "+名前< detached");
}

TEST(ApplicationTest, KeysReachTheGamesKeyHandlerUnlessAFieldTakesThem) {
    testing_support::Harness harness;
    ScriptedApp app;
    TypedField field;
    std::string heard;
    auto name = [](const engine::KeyEvent& key) {
        // Indexed by the numeric value of KeyEvent's key, so the names must stand in the order of
        // that enum.
        static const char* const kNames[] = {"backspace", "return", "f12", "space", "escape", "f11"};
        return std::string(key.alt ? "alt+" : "") + kNames[int(key.key)];
    };
    app.steps[2] = [&] {
        Director::getInstance()->setKeyHandler(
            [&](const engine::KeyEvent& key) { heard += name(key) + " "; });
        for (Simulated key : {Simulated::Space, Simulated::Return, Simulated::Escape, Simulated::F11,
                              Simulated::AltReturn, Simulated::Backspace}) {
            simulate(key);
        }
    };
    app.steps[3] = [&] {
        heard += "| ";
        engine::TextInput::getInstance().attach(&field);
    };
    // A field takes the keys that edit it, and Space comes to it as text;
    // fullscreen keys still reach the game.
    app.steps[4] = [&] {
        // The order matters: Escape detaches the field, which is why the Return after it reaches
        // the game, while the Backspace before it went to the field. The simulated Space is a key
        // without text, so neither log shows it.
        for (Simulated key : {Simulated::Space, Simulated::Backspace, Simulated::F11, Simulated::AltReturn,
                              Simulated::Escape, Simulated::Return}) {
            simulate(key);
        }
    };
    EXPECT_EQ(app.run(headlessFrames(6)), 0);
    EXPECT_EQ(heard, "space return escape f11 alt+return backspace | f11 alt+return return ");
    EXPECT_EQ(field.log, "< detached");
}

// Text typed in the same frame as the tap that focuses a field used to reach
// the field focused before the tap, because text skipped the input queue.
TEST(ApplicationTest, TextTypedRightAfterATapReachesTheFieldTheTapFocused) {
    testing_support::Harness harness;
    ScriptedApp app;
    TypedField field;
    app.steps[2] = [&] {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&field](engine::Touch*) {
            engine::TextInput::getInstance().attach(&field);
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              app.scene());
    };
    // Both events are queued within one frame, tap first. The tap's listener attaches the field
    // while the queue is worked through, so the text behind it finds the field already there.
    app.steps[3] = [&] {
        simulate(Simulated::MouseDown, {100, 100});
        simulate(Simulated::Text, {}, "a");
    };
    EXPECT_EQ(app.run(headlessFrames(5)), 0);
    EXPECT_EQ(field.log, "+a");
}

TEST(ApplicationTest, ScreenshotOfTheLastFrameIsWrittenBeforeQuitting) {
    testing_support::Harness harness;
    ScriptedApp app;
    std::string file = harness.writablePath() + "/shot.png";
    RunOptions options = headlessFrames(2);
    options.screenshotFile = file;
    EXPECT_EQ(app.run(options), 0);
    ASSERT_TRUE(std::filesystem::exists(file));
    // Decoding the file proves that it holds a whole image; checking that it exists would pass for
    // an empty one too.
    engine::Image image = engine::image_codec::decode(engine::FileUtils::getInstance().getDataFromFile(file));
    // One pixel per design point.
    EXPECT_EQ(image.width, 750);
    EXPECT_EQ(image.height, 1334);
}

// The one frame runs normally. The missing folder makes the write fail, and that alone turns the
// exit code into 1.
TEST(ApplicationTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::Harness harness;
    ScriptedApp app;
    RunOptions options = headlessFrames(1);
    options.screenshotFile = harness.writablePath() + "/no/such/folder/shot.png";
    EXPECT_EQ(app.run(options), 1);
}

}  // namespace
