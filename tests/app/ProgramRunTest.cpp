// The program's run as `velmira --headless --frames N --screenshot FILE`
// does it: the command line's run options through the application's loop.
#include <gtest/gtest.h>


#include "app/CommandLine.h"
#include "app/GameApplicationObject.h"
#include "common/GameApplication.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "platform/fakes/FakePhotoSharePlugin.h"
#include "platform/fakes/FakeRewardedVideoKit.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"
#include "toolkit/SoundWrapper.h"

namespace {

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
    const auto command =
        CommandLine::parse({"--headless", "--frames", "10", "--screenshot", shot, "--mark-first-frame"}, nullptr);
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

    const engine::Image picture = engine::image_codec::decode(engine::FileUtils::getInstance().getDataFromFile(shot));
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

}  // namespace
