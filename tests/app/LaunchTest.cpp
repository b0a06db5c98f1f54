/*
 * Runs the application's launch against fake plugins and recorded audio, then looks at what it
 * left behind: view size, search paths, first scene, sound switches and the order in which the
 * plugins were reached. Stored options are written to the save store before the launch, because
 * the launch is what reads them. Much of the state lives in process-wide objects, so the fixture
 * resets it both before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameApplicationObject.h"
#include "common/GameApplication.h"
#include "common/GameSettings.h"
#include "common/LocalizedString.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "platform/fakes/FakePhotoSharePlugin.h"
#include "platform/fakes/FakeRewardedVideoKit.h"
#include "scenario/TitleScene.h"
#include "tests/common/SaveFixture.h"
#include "tests/support/RecordingAudio.h"
#include "toolkit/SoundWrapper.h"

namespace {

// The fakes write into `log` through a pointer. The destructor's body destroys them before the
// member itself goes, so the pointer stays valid for as long as they exist.
class Launch : public SaveFixture {
protected:
    Launch() {
        PhotoSharePlugin::install(std::make_unique<FakePhotoSharePlugin>(&log));
        RewardedVideoKit::install(std::make_unique<FakeRewardedVideoKit>(&log));
        testing_support::RecordingAudio::install();
        SoundWrapper::resetForTesting();
        LocalizedString::resetForTesting();
    }
    ~Launch() override {
        PhotoSharePlugin::destroyInstance();
        RewardedVideoKit::destroyInstance();
        engine::AudioEngine::destroyInstance();
        SoundWrapper::resetForTesting();
        LocalizedString::resetForTesting();
        // The environment belongs to the process, so an id set by one test would otherwise reach
        // the next.
        unsetenv(GameSettings::kRewardedVideoAppIdVariable);
    }

    // The application object is gone when this returns, so tests look only at state that outlives
    // it. The ASSERT leaves this helper, not the calling test, which carries on after a failed
    // launch.
    void launch() {
        GameApplicationObject application;
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        harness.stepFrames(1);
    }

    std::vector<std::string> log;
};

// The save-trouble card's per-frame look kept every screen "due now", so an
// idle window never slept between frames: on the launched title nothing is
// due before the label's next pulse.
TEST_F(Launch, TheIdleTitleHasNothingDueForMoreThanAFrame) {
    launch();
    harness.stepSeconds(0.3);
    EXPECT_GT(engine::Director::getInstance()->secondsUntilNextChange(), 1.0 / 60);
}

// Sound is on unless the stored value is exactly the JSON false. The number 0, the string "false",
// a list in place of an object and text that is not JSON all leave it on, and each switch is read
// without regard to the other.
TEST_F(Launch, StoredOptionsTurnOffOnlyTheSoundsThatAreTheBoolFalse) {
    struct Case {
        const char* stored;  // the option entry's text; null for none
        bool bgm, se;
    };
    const Case cases[] = {
        {nullptr, true, true},
        {R"({"bgm_onoff":false})", false, true},
        {R"({"bgm_onoff":0})", true, true},
        {R"({"bgm_onoff":"false"})", true, true},
        {R"({"se_onoff":false})", true, false},
        {R"({"bgm_onoff":false,"se_onoff":false})", false, false},
        {R"({"bgm_onoff":true,"push_onoff":false})", true, true},
        {R"([false])", true, true},
        {"not json", true, true},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the switches and the stored entry are cleared each time;
        // otherwise a sound turned off by one case could carry over into the next.
        SoundWrapper::resetForTesting();
        store().deleteValueForKey("System_Save_option_setting");
        if (c.stored) store().setStringForKey("System_Save_option_setting", c.stored);
        launch();
        EXPECT_EQ(SoundWrapper::isBgmEnable(), c.bgm) << (c.stored ? c.stored : "none");
        EXPECT_EQ(SoundWrapper::isSeEnable(), c.se) << (c.stored ? c.stored : "none");
    }
}

// Stored options nested 100,000 levels deep overflowed the stack at every
// launch, and the save passed the store's check, so the player was stuck.
TEST_F(Launch, OptionsNestedTooDeeplyStartWithBothSoundsOn) {
    // The brackets balance, so the text is well-formed JSON and only its depth is unusual. Both
    // false values stand before the deep part, yet both sounds must be on: the options are dropped
    // whole, not kept up to the point where reading stopped.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    store().setStringForKey("System_Save_option_setting",
                            R"({"bgm_onoff":false,"se_onoff":false,"x":)" + deep + "}");
    launch();
    EXPECT_TRUE(SoundWrapper::isBgmEnable());
    EXPECT_TRUE(SoundWrapper::isSeEnable());
}

TEST_F(Launch, SetsUpTheViewAndSearchPathsAndRunsTheFirstScene) {
    launch();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(750, 1334));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    const std::string root = engine::FileUtils::getInstance().getResourceRoot();
    const std::vector<std::string> expected = {harness.writablePath(), root + "res/", root + "json/",
                                               root + "LocalizeString/"};
    const auto paths = engine::FileUtils::getInstance().getSearchPaths();
    // Guards the range below, which would run past the end with fewer than four paths. Folders
    // after the fourth are left unchecked.
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 4), expected);
    EXPECT_FALSE(harness.findAll<TitleScene>().empty());
}

// The whole log is compared, so an extra or repeated plugin call fails as well as a wrong order.
TEST_F(Launch, ReachesThePluginBeforeTheVideoKitWithTheConfiguredId) {
    launch();
    const std::vector<std::string> expected = {
        "PhotoSharePlugin.init",
        "RewardedVideoKit.initializeWithAppID(" + GameSettings::builtInRewardedVideoAppId() + ")",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(RewardedVideoKit::isValidAppId(GameSettings::builtInRewardedVideoAppId()));
}

// Both values are 24 letters long and differ only in case. The lower-case one is taken, while the
// upper-case one is ignored in favour of the built-in id.
TEST_F(Launch, TheAppIdCanBeOverriddenOnlyByAValidId) {
    setenv(GameSettings::kRewardedVideoAppIdVariable, "aaaaaaaaaaaaaaaaaaaaaaaa", 1);
    EXPECT_EQ(GameSettings::rewardedVideoAppId(), "aaaaaaaaaaaaaaaaaaaaaaaa");
    setenv(GameSettings::kRewardedVideoAppIdVariable, "AAAAAAAAAAAAAAAAAAAAAAAA", 1);
    EXPECT_EQ(GameSettings::rewardedVideoAppId(), GameSettings::builtInRewardedVideoAppId());
}

// The application object is kept for all three calls here, so this test does not use launch().
TEST_F(Launch, GoingAwayStopsTheFrameLoopAndReturningRestartsIt) {
    GameApplicationObject application;
    application.applicationDidFinishLaunching();
    application.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    application.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

}  // namespace
