// Driving the program from outside: the stage file `--start` opens, and the
// input script played into the running scene one tick at a time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "app/RunClock.h"
#include "app/StartScene.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/io/RegularFile.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

// Each case goes through startPathProblem, which returns an empty string for a path that may be
// started and otherwise a message saying why not. The folder built first holds one file or link
// for nearly every way a path can fail, so the table below depends on these names.
TEST(StartScene, OnlyAStageOrScenarioFileInsideTheContentIsStarted) {
    testing_support::TempDir content;
    content.write("json/Stage/ok.json", R"({"bg":"a.png"})");
    content.write("json/Scenario/story.json", R"({"model_id":1,"flow":[]})");
    content.write("json/Scenario/list.json", "[]");
    content.write("json/Stage/list.json", "[1,2]");
    content.write("json/Stage/broken.json", "{");
    content.write("json/Enemy/FileList.json", R"({"list":[]})");
    content.write("outside.json", "{}");
    // The target exists and is a JSON object, so only where the link leads can refuse it:
    // outside.json sits in the content root, not under json/Stage/.
    std::filesystem::create_symlink(content.path() + "outside.json", content.path() + "json/Stage/link.json");
    std::filesystem::create_directories(content.path() + "json/Stage/folder.json");
    // Paths that are not plain files: each is refused at once, never read.
    const std::string stage = content.path() + "json/Stage/";
    // Opening a FIFO that has no writer blocks the reader, so a check that opened the file before
    // looking at its type would hang here instead of failing.
    ASSERT_EQ(mkfifo((stage + "fifo.json").c_str(), 0600), 0);
    // Relative link targets are resolved from the link's own folder, so these two lead to each
    // other and never reach a file.
    std::filesystem::create_symlink("loop-b.json", stage + "loop-a.json");
    std::filesystem::create_symlink("loop-a.json", stage + "loop-b.json");
    std::filesystem::create_symlink("ok.json", stage + "inner-link.json");
    std::filesystem::create_symlink("/dev/zero", stage + "zero.json");
    std::filesystem::create_directory_symlink("/dev", stage + "dev");
    { std::ofstream(stage + "huge.json") << "{}"; }
    // One byte over the limit, so the refusal also shows where the boundary lies.
    std::filesystem::resize_file(stage + "huge.json", engine::kMaxContentFileBytes + 1);  // sparse
    struct Case {
        const char* path;
        // How the message must begin; empty means the path is accepted.
        const char* problem;
    };
    const Case cases[] = {
        {"json/Stage/ok.json", ""},
        {"json/Stage/missing.json", "no such stage file in "},
        {"json/Stage/folder.json", "no such stage file in "},
        {"json/Stage/list.json", "not a stage (the file is not a JSON object)"},
        {"json/Stage/broken.json", "not a stage (the file is not a JSON object)"},
        {"json/Stage/../Enemy/FileList.json", "lies outside the content's json/Stage/ folder"},
        {"json/Stage/link.json", "lies outside the content's json/Stage/ folder"},
        {"json/Stage/inner-link.json", ""},
        {"json/Stage/fifo.json", "is not a regular file"},
        {"json/Stage/loop-a.json", "is a loop of symbolic links"},
        {"json/Stage/zero.json", "lies outside the content's json/Stage/ folder"},
        {"json/Stage/dev/zero", "lies outside the content's json/Stage/ folder"},
        {"json/Stage/huge.json", "is larger than the 64 MiB a content file may hold"},
        {"json/Scenario/story.json", ""},
        {"json/Scenario/missing.json", "no such scenario file in "},
        {"json/Scenario/list.json", "not a scenario (the file is not a JSON object)"},
        {"json/Scenario/../Stage/ok.json", "lies outside the content's json/Scenario/ folder"},
        {"json/Scenario/", "not a stage or scenario file"},
        {"json/Item/item_01.json", "not a stage or scenario file"},
        {"/etc/passwd", "not a stage or scenario file"},
        {"json/Stage/", "not a stage or scenario file"},
        {"", "not a stage or scenario file"},
    };
    for (const Case& c : cases) {
        const std::string problem = startPathProblem(content.path(), c.path);
        // Only the beginning is compared, because a message such as "no such stage file in " goes
        // on with text that the table leaves out.
        EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.path << ": " << problem;
        // An empty expected beginning matches any message above, so acceptance needs this check of
        // its own.
        EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << c.path;
        // A watched file may be missing or broken for a while; only a path
        // that can never name one is refused up front.
        const bool neverAFile =
            problem.rfind("not a stage or scenario file", 0) == 0 || problem.rfind("lies outside", 0) == 0;
        // startPlaceProblem judges the place alone. For missing.json it must return an empty
        // string although startPathProblem complains, while for link.json both must return the
        // same whole message.
        EXPECT_EQ(startPlaceProblem(content.path(), c.path), neverAFile ? problem : "") << c.path;
    }
}

class LoggingApp : public engine::Application {
public:
    std::string log;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log += "background "; }
    void applicationWillEnterForeground() override { log += "foreground "; }
};

// An empty scene whose one listener writes each touch into `heard` as phase, position and frame
// number, for example "down(10,20)@5 ". The listener's callbacks hold `this`, so the object must
// stay where it was built while touches can arrive.
struct ScriptedScene {
    testing_support::Harness harness;
    std::string heard;

    ScriptedScene() {
        engine::Scene* scene = harness.runEmptyScene();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto record = [this](const char* phase, engine::Touch* touch) {
            heard += std::string(phase) + "(" + std::to_string(int(touch->getLocation().x)) + "," +
                     std::to_string(int(touch->getLocation().y)) + ")@" +
                     std::to_string(engine::Director::getInstance()->getTotalFrames()) + " ";
        };
        // Returning true claims the touch, so that the listener also hears it end.
        listener->onTouchBegan = [record](engine::Touch* touch) {
            record("down", touch);
            return true;
        };
        listener->onTouchEnded = [record](engine::Touch* touch) { record("up", touch); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, scene);
    }

    // What the run loop does each turn: the tick, then the frame.
    void play(InputScriptPlayer& player, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.tick(testing_support::kFrameDt);
            // While the application is in the background no frame is stepped, yet the player goes
            // on ticking. That is how a script reaches the event that brings the program back.
            if (engine::Director::getInstance()->isAnimating()) harness.stepFrames(1);
        }
    }
};

// A script that fails to parse marks the test as failed and yields an empty script, so the caller
// never reads an empty optional.
InputScript parsed(const std::string& text) {
    std::string error;
    auto script = InputScript::parse(text, &error);
    EXPECT_TRUE(script) << error;
    return script.value_or(InputScript{});
}

// The down is due at 0 like the tap, but is held back until the tap has lifted. The tap fills the
// first two frames, so the down lands in the third, together with the up at 0.05, which is due by
// then.
TEST(InputScriptPlayer, ATapLandsAsDownAndUpInTwoFramesAndWhatFollowsWaitsForTheLift) {
    ScriptedScene scene;
    const unsigned long start = engine::Director::getInstance()->getTotalFrames();
    InputScriptPlayer player(parsed("0 tap 10 20\n0 down 30 40\n0.05 up 31 41\n"), nullptr);
    scene.play(player, 4);
    const auto at = [start](int frame) { return std::to_string(start + frame); };
    // Each frame counts itself once its input is delivered: frame `start` is the first stepped.
    EXPECT_EQ(scene.heard, "down(10,20)@" + at(0) + " up(10,20)@" + at(1) + " down(30,40)@" + at(2) +
                               " up(31,41)@" + at(2) + " ");
    EXPECT_TRUE(player.isFinished());
}

// An away is a whole trip within one tick: background, clock forward by its seconds, foreground.
// The separate background and foreground events instead leave the program away for the ticks
// between them.
TEST(InputScriptPlayer, AwayGoesToTheBackgroundMovesTheClockAndComesBack) {
    ScriptedScene scene;
    LoggingApp app;
    RunClock clock(1767225600, /*followsFrames=*/true);
    InputScriptPlayer player(parsed("0.1 away 17\n0.2 background\n0.3 foreground\n0.5 quit\n"), &clock);
    // Nine ticks pass the away at 0.1 but not the background at 0.2, so the log holds a single
    // pair. The sum below counts nine harness frames too, which means the director was animating
    // again after every one of these ticks.
    scene.play(player, 9);
    EXPECT_EQ(app.log, "background foreground ");
    // The ticks move the clock, and so does the harness with each frame it steps.
    EXPECT_NEAR(engine::Clock::now(), 1767225600.0 + 17 + 2 * 9 * double(testing_support::kFrameDt), 1e-3);
    // Twenty-one ticks in all take the script past the foreground at 0.3 but not to the quit at
    // 0.5; the last twelve reach it.
    scene.play(player, 12);
    EXPECT_EQ(app.log, "background foreground background foreground ");
    EXPECT_FALSE(engine::Director::getInstance()->isQuitRequested());
    scene.play(player, 12);
    EXPECT_TRUE(engine::Director::getInstance()->isQuitRequested());
}

}  // namespace
