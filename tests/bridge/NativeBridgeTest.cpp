/*
 * Checks both directions of the native bridge: calls from the game that must reach the host, and
 * reports from the host that must reach the running main scene. The fixture's host, kit and audio
 * record what they are asked to do, and the tests compare those records. Fevers start some time
 * after a video closes, so those tests step the clock.
 */
#include <gtest/gtest.h>

#include "bridge/NativeBridge.h"
#include "common/GameApplication.h"
#include "common/GameSettings.h"
#include "engine/scene/Scene.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/DialogBase.h"

namespace {

class Bridge : public StageFixture {
protected:
    MainScene* runMain() { return runStage(writeStage("s.json", R"({"dest_power": 100})")); }
};

TEST_F(Bridge, OutgoingCallsReachTheHost) {
    NativeBridge::setVisibleFooterAd(true);
    NativeBridge::showInterstitialAd();
    NativeBridge::openUrl("https://example.com/help");
    // A null address never reaches the host: five calls are made and four are recorded.
    NativeBridge::openUrl(nullptr);
    NativeBridge::shareTwitter("hello", "/tmp/shot.jpg");
    const std::vector<std::string> expected = {"setVisibleFooterAd(1)", "showInterstitialAd",
                                               "openURL(https://example.com/help)",
                                               "tweet(hello,/tmp/shot.jpg)"};
    EXPECT_EQ(host->calls, expected);
}

TEST_F(Bridge, AHostVideoPausesTheSoundOnlyWhenItStarts) {
    audio->clear();
    EXPECT_FALSE(NativeBridge::showMaioMovieAd());
    // The host had no video ready, so the music must go on playing.
    EXPECT_EQ(audio->trace(), "");
    host->maioReady = true;
    EXPECT_TRUE(NativeBridge::showMaioMovieAd());
    EXPECT_EQ(audio->trace(), "stopAllEffects; pauseBackgroundMusic");
}

TEST_F(Bridge, HostReportsReachTheRunningMainScene) {
    NativeBridge::setMaioMovieAdReady(true);  // no main scene: nothing to tell
    MainScene* scene = runMain();
    ASSERT_FALSE(scene->isMaioReady());
    host->reportMaioMovieAdReady(true);
    EXPECT_TRUE(scene->isMaioReady());
    host->reportMaioMovieAdReady(false);
    EXPECT_FALSE(scene->isMaioReady());
}

TEST_F(Bridge, AFailedHostVideoFallsBackToTheKit) {
    runMain();
    // The kit's readiness decides what a failed host video leads to: playing the kit's own video,
    // or a dialog when that is not ready either.
    kit->prepared = true;
    host->reportMaioMovieAdFailed();
    EXPECT_EQ(kit->calls.back(), "play(" + GameSettings::rewardedVideoAppId() + ")");
    kit->prepared = false;
    host->reportMaioMovieAdFailed();
    const auto dialogs = harness.findAll<exDialog::DialogBase>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->message, "Movie Ad not yet ready");
}

TEST_F(Bridge, AVideoClosedWhileAnotherSceneRunsGivesNoFever) {
    runMain();
    harness.runEmptyScene();
    audio->clear();
    // The music resumes whichever scene runs, but the fever is tied to the main scene.
    NativeBridge::movieAdClosed();
    EXPECT_EQ(audio->trace(), "resumeBackgroundMusic");
    // Longer than the one second or so before a fever would start, so a wrongly scheduled one
    // would show.
    harness.stepSeconds(2);
    EXPECT_FLOAT_EQ(StageManager::getInstance()->getFeverTimeLeft(), 0);
    EXPECT_FALSE(harness.runningScene()->isScheduled(NativeBridge::kFeverStartKey));
}

TEST_F(Bridge, TwoClosesInARowStartOneFever) {
    MainScene* scene = runMain();
    NativeBridge::movieAdClosed();
    harness.stepSeconds(0.5);
    NativeBridge::movieAdClosed();  // the same schedule: it keeps its beat
    harness.stepSeconds(0.6);
    // At 1.1 seconds the fever has run for 0.1 of its 15 seconds, so it began 1.0 second after the
    // first close. Had the second close restarted the wait, it would begin at 1.5.
    EXPECT_NEAR(StageManager::getInstance()->getFeverTimeLeft(), 14.9, 0.05);
    harness.stepSeconds(1.0);
    // 2.1 seconds in. A second start at 1.5 would have left about 14.4 seconds here.
    EXPECT_NEAR(StageManager::getInstance()->getFeverTimeLeft(), 13.9, 0.05) << "no second fever start";
    EXPECT_FALSE(scene->isScheduled(NativeBridge::kFeverStartKey));
}

}  // namespace

namespace {

// Only a stored boolean false disables push. A missing switch, the string "false" and the number 0
// all leave it enabled, so a damaged setting does not turn it off.
TEST_F(Bridge, PushCountsAsDisabledOnlyWhenTheSwitchIsStoredOff) {
    struct Case {
        const char* options;
        bool disabled;
    };
    const Case cases[] = {
        {"{}", false},
        {R"({"push_onoff": true})", false},
        {R"({"push_onoff": false})", true},
        {R"({"push_onoff": "false"})", false},
        {R"({"push_onoff": 0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        GameApplication::setOptionSettingJson(engine::Json::parse(c.options).object_items());
        EXPECT_EQ(NativeBridge::isPushDisable(), c.disabled);
    }
}

}  // namespace
