// The program's run as `velmira --headless --frames N --screenshot FILE`
// does it: the command line's run options through the application's loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/GameApplicationObject.h"
#include "backend/SdlRenderer.h"
#include "backend/SdlRunLoop.h"
#include "backend/SdlWindow.h"
#include "common/GameApplication.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "platform/fakes/FakePhotoSharePlugin.h"
#include "platform/fakes/FakeRewardedVideoKit.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"
#include "toolkit/SoundWrapper.h"

namespace {

// The run size is checked on the options alone, without starting an application. A headless run
// asks for 750 by 1334, while the windowed command further down gets a width of 375, which is 750
// / 2.
TEST(ProgramRun, AHeadlessRunDrawsAtTheFullDesignSize) {
    const auto command = CommandLine::parse({"--headless", "--frames", "3"}, nullptr);
    ASSERT_TRUE(command);
    const engine::RunOptions run = command->runOptions();
    EXPECT_TRUE(run.headless);
    EXPECT_EQ(run.windowWidth, 750);
    EXPECT_EQ(run.windowHeight, 1334);
    EXPECT_EQ(run.frames, 3);

    const auto windowed = CommandLine::parse({"--seconds", "2"}, nullptr);
    EXPECT_EQ(windowed->runOptions().windowWidth, 375) << "a window opens at half size";
    EXPECT_EQ(windowed->runOptions().seconds, 2);
}

TEST(ProgramRun, TheScreenshotIs750WideAndShowsTheFirstScene) {
    testing_support::Harness harness;
    std::vector<std::string> log;
    PhotoSharePlugin::install(std::make_unique<FakePhotoSharePlugin>(&log));
    RewardedVideoKit::install(std::make_unique<FakeRewardedVideoKit>(&log));
    SoundWrapper::resetForTesting();
    const std::string shot = harness.writablePath() + "/shot.png";
    const auto command = CommandLine::parse(
        {"--headless", "--frames", "10", "--screenshot", shot, "--mark-first-frame"}, nullptr);
    ASSERT_TRUE(command);
    engine::RunOptions run = command->runOptions();
    // The launch benchmark stops its clock at this mark: once, after a frame.
    ASSERT_TRUE(run.onFirstFrame);
    int marks = 0;
    run.onFirstFrame = [&marks] { ++marks; };
    {
        GameApplicationObject application;
        EXPECT_EQ(application.run(run), 0);
    }
    EXPECT_EQ(marks, 1);
    PhotoSharePlugin::destroyInstance();
    RewardedVideoKit::destroyInstance();
    engine::AudioEngine::destroyInstance();
    SoundWrapper::resetForTesting();

    const engine::Image picture =
        engine::image_codec::decode(engine::FileUtils::getInstance().getDataFromFile(shot));
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width, 750);
    EXPECT_EQ(picture.height, 1334);
    // The title as the program draws it after ten frames (rows from the top).
    struct Point {
        const char* what;
        int x, y;
        engine::Color4B colour;
    } points[] = {
        {"the sky above the logo", 375, 20, {253, 171, 211, 255}},
        {"the logo's plate", 100, 300, {250, 239, 247, 255}},
        {"the reset button", 90, 48, {170, 170, 180, 255}},
        {"the floor", 30, 1300, {254, 230, 244, 255}},
    };
    // Within 8 a channel (of 0-255): pictures are sampled between texels.
    for (const Point& point : points) {
        const engine::Color4B c = picture.at(point.x, point.y);
        EXPECT_NEAR(c.r, point.colour.r, 8) << point.what;
        EXPECT_NEAR(c.g, point.colour.g, 8) << point.what;
        EXPECT_NEAR(c.b, point.colour.b, 8) << point.what;
    }
}

// What a headless run shows: `frames` frames of the pure1 stage, the window
// surface read back before the last one, and the frame-times file's lines.
struct ShownRun {
    engine::Image screen;
    std::vector<std::string> frameTimes;
};

ShownRun showStage(bool sdlDrawing) {
    constexpr int kFrames = 90;
    testing_support::Harness harness;
    std::vector<std::string> log;
    PhotoSharePlugin::install(std::make_unique<FakePhotoSharePlugin>(&log));
    RewardedVideoKit::install(std::make_unique<FakeRewardedVideoKit>(&log));
    SoundWrapper::resetForTesting();
    UpwardCalls<FirstSceneMaker>::install(FirstSceneMaker::opening("json/Stage/pure1.json"));
    const std::string times = harness.writablePath() + "/frames.txt";
    std::vector<std::string> arguments{"--headless", "--frames", std::to_string(kFrames), "--frame-times",
                                       times};
    if (sdlDrawing) arguments.push_back("--sdl-drawing");
    const auto command = CommandLine::parse(arguments, nullptr);
    EXPECT_TRUE(command);
    engine::RunOptions run = command->runOptions();
    ShownRun shown;
    int ticks = 0;
    run.onTick = [&](double) {
        if (++ticks == kFrames) shown.screen = engine::runningWindow()->getSdlRenderer().readPixels();
    };
    {
        GameApplicationObject application;
        EXPECT_EQ(application.run(run), 0);
    }
    UpwardCalls<FirstSceneMaker>::install({});
    PhotoSharePlugin::destroyInstance();
    RewardedVideoKit::destroyInstance();
    engine::AudioEngine::destroyInstance();
    SoundWrapper::resetForTesting();
    std::ifstream file(times);
    for (std::string line; std::getline(file, line);) shown.frameTimes.push_back(line);
    return shown;
}

// Pixels of `a` further than `tolerance` from the range of `b` within two
// pixels of them, as the drawing paths test counts them.
int pixelsOutsideNeighbourhood(const engine::Image& a, const engine::Image& b, int tolerance) {
    int outside = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const engine::Color4B c = a.at(x, y);
            const int channels[3] = {c.r, c.g, c.b};
            int low[3] = {255, 255, 255};
            int high[3] = {0, 0, 0};
            for (int ny = std::max(y - 2, 0); ny <= std::min(y + 2, b.height - 1); ++ny) {
                for (int nx = std::max(x - 2, 0); nx <= std::min(x + 2, b.width - 1); ++nx) {
                    const engine::Color4B n = b.at(nx, ny);
                    const int values[3] = {n.r, n.g, n.b};
                    for (int k = 0; k < 3; ++k) {
                        low[k] = std::min(low[k], values[k]);
                        high[k] = std::max(high[k], values[k]);
                    }
                }
            }
            for (int k = 0; k < 3; ++k) {
                if (channels[k] < low[k] - tolerance || channels[k] > high[k] + tolerance) {
                    ++outside;
                    break;
                }
            }
        }
    }
    return outside;
}

// Headless, the engine's rasteriser draws into the window surface that SDL's
// software renderer draws into: the stage it shows matches SDL's own drawing
// of the same frame, and the frame times say which drew it.
TEST(ProgramRun, AHeadlessStageIsDrawnIntoTheWindowSurfaceAsSdlDrawsIt) {
    const ShownRun ours = showStage(false);
    const ShownRun sdls = showStage(true);
    ASSERT_EQ(ours.screen.width, 750);
    ASSERT_EQ(ours.screen.height, 1334);
    ASSERT_EQ(sdls.screen.width, 750);
    ASSERT_EQ(sdls.screen.height, 1334);
    EXPECT_NE(ours.screen.pixels, sdls.screen.pixels) << "--sdl-drawing changed nothing";
    const int pixels = ours.screen.width * ours.screen.height;
    EXPECT_LE(pixelsOutsideNeighbourhood(ours.screen, sdls.screen, 32), pixels / 1000);
    EXPECT_LE(pixelsOutsideNeighbourhood(sdls.screen, ours.screen, 32), pixels / 1000);
    // Not a blank surface: pure1's sky and meadow are there (rows from the top).
    EXPECT_EQ(ours.screen.at(375, 300), engine::Color4B(255, 238, 208, 255)) << "the sky";
    EXPECT_EQ(ours.screen.at(200, 980), engine::Color4B(171, 225, 150, 255)) << "the meadow";

    for (const auto& [run, drawing] : {std::pair{&ours, "engine"}, std::pair{&sdls, "sdl"}}) {
        ASSERT_EQ(run->frameTimes.size(), 2u + 90u);
        EXPECT_EQ(run->frameTimes[0], std::string("# renderer software, drawing ") + drawing);
        EXPECT_EQ(run->frameTimes[1], "# work_ms interval_ms");
        std::istringstream first(run->frameTimes[2]);
        double work = -1;
        double interval = -1;
        first >> work >> interval;
        EXPECT_GT(work, 0);
        EXPECT_EQ(interval, 0) << "the first frame has none before it";
    }
}

}  // namespace
