#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "platform/RewardedVideoDelegate.h"
#include "platform/desktop/DesktopRewardedVideoKit.h"
#include "tests/support/Harness.h"

namespace {

const std::string kAppId = "0123456789abcdef01234567";

struct RecordingDelegate : RewardedVideoDelegate {
    std::string heard;
    void prepareSuccess(const char*) override { heard += "prepared "; }
    void startPlaying(const char*, const char*) override { heard += "start "; }
    void finishedPlaying(const char*) override { heard += "finished "; }
    void failedPlaying(const char*) override { heard += "failed "; }
    void adClose(const char*) override { heard += "close "; }
};

TEST(RewardedVideoAppId, OnlyTwentyFourLowercaseHexCharactersAreValid) {
    struct Case {
        const char* id;
        bool valid;
    };
    // Each invalid row breaks one rule: capitals, 23 characters, 25 characters, a "g" among 24,
    // and the empty string.
    const Case cases[] = {
        {"0123456789abcdef01234567", true},  {"0123456789ABCDEF01234567", false},
        {"0123456789abcdef0123456", false},  {"0123456789abcdef012345678", false},
        {"0123456789abcdeg01234567", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RewardedVideoKit::isValidAppId(c.id), c.valid) << c.id;
}

TEST(DesktopRewardedVideo, AVideoIsAFullScreenCountdownThenTheReports) {
    testing_support::Harness harness;
    DesktopRewardedVideoKit kit;
    RecordingDelegate delegate;
    engine::Scene* scene = harness.runEmptyScene();
    int touchesBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it, since the incremented count is above zero. The listener
    // belongs to the scene under the card, so a count of 0 after the tap means the card took the
    // touch first.
    below->onTouchBegan = [&](engine::Touch*) { return ++touchesBelow > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below,
                                                                                                  scene);

    EXPECT_FALSE(kit.isPrepared(kAppId));
    kit.initializeWithAppID(kAppId);
    // The id is already prepared by now, so setting the delegate is what brings the "prepared"
    // report, at once and without a frame.
    kit.setDelegate(kAppId, &delegate);
    EXPECT_EQ(delegate.heard, "prepared ");
    ASSERT_TRUE(kit.isPrepared(kAppId));

    delegate.heard.clear();
    kit.play(kAppId);
    ASSERT_NE(harness.findByTag(DesktopRewardedVideoKit::kCardTag), nullptr);
    EXPECT_FALSE(kit.isPrepared(kAppId)) << "a video is playing";
    harness.tap({375, 667});
    EXPECT_EQ(touchesBelow, 0) << "the card swallows touches";
    // Stops half a second short of the end. Even "start" has not been heard by then: the three
    // reports come together once the countdown is over, half a second into the next step.
    harness.stepSeconds(DesktopRewardedVideoKit::kVideoSeconds - 0.5);
    EXPECT_EQ(delegate.heard, "");
    harness.stepSeconds(1);
    EXPECT_EQ(delegate.heard, "start finished close ");
    EXPECT_EQ(harness.findByTag(DesktopRewardedVideoKit::kCardTag), nullptr);
    EXPECT_TRUE(kit.isPrepared(kAppId));
}

TEST(DesktopRewardedVideo, ADetachedDelegateHearsNothingAndABadIdPreparesNothing) {
    testing_support::Harness harness;
    harness.runEmptyScene();
    DesktopRewardedVideoKit kit;
    RecordingDelegate delegate;
    kit.initializeWithAppID("NOT-AN-ID");
    EXPECT_FALSE(kit.isPrepared("NOT-AN-ID"));
    kit.initializeWithAppID(kAppId);
    kit.setDelegate(kAppId, &delegate);
    kit.play(kAppId);
    // The video has begun but has reported nothing yet, so only the "prepared" from setDelegate
    // may remain in the string.
    kit.detachDelegate(kAppId);
    harness.stepSeconds(DesktopRewardedVideoKit::kVideoSeconds + 1);
    EXPECT_EQ(delegate.heard, "prepared ");
}

TEST(DesktopRewardedVideo, AReplacedSceneEndsTheVideoWithoutAReport) {
    testing_support::Harness harness;
    harness.runEmptyScene();
    DesktopRewardedVideoKit kit;
    RecordingDelegate delegate;
    kit.initializeWithAppID(kAppId);
    kit.setDelegate(kAppId, &delegate);
    kit.play(kAppId);
    // Replacing the scene takes the card away before the countdown ends. The kit must then count
    // as prepared again, or no further video could be played.
    harness.runEmptyScene();
    harness.stepSeconds(DesktopRewardedVideoKit::kVideoSeconds + 1);
    EXPECT_EQ(delegate.heard, "prepared ");
    EXPECT_TRUE(kit.isPrepared(kAppId));
}

}  // namespace
