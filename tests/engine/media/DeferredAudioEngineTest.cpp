// A window shows its first frame before the sound device opens: whatever the
// game asked of the audio meanwhile must reach the device when it opens, as
// if it had been open all along.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/media/DeferredAudioEngine.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"

namespace {

using engine::DeferredAudioEngine;
using testing_support::RecordingAudio;

// Each case drives a deferred engine through the calls a game might make, hands it a recording
// device and compares the recorder's text trace with the calls expected. The first test reads the
// trace right after opening, so it sees only what the engine passes on by itself: the state that
// remains, not the history of calls. The second test goes on using the engine after opening and
// checks that calls pass through, with effect ids translated between the caller's numbering and
// the device's.
constexpr const char* kTrack = "res/Sound/Scenario/BGM/ending.ogg";
constexpr const char* kOtherTrack = "res/Sound/Scenario/BGM/story_daily.ogg";

// Runs `before` on a deferred engine, opens it on a recorder and returns
// what the recorder heard at the opening.
std::string heardAtOpening(const std::function<void(DeferredAudioEngine&)>& before) {
    DeferredAudioEngine deferred;
    before(deferred);
    auto device = std::make_unique<RecordingAudio>();
    // The reference is taken before the move, because the unique_ptr is null afterwards while the
    // recorder lives on inside the engine. The trace is returned as a string of its own, since the
    // recorder goes away with the engine when this function ends.
    RecordingAudio& recorder = *device;
    deferred.open(std::move(device));
    return recorder.trace();
}

TEST(DeferredAudioEngine, TheDeviceHearsTheStateTheGameLeftBeforeItOpened) {
    testing_support::Harness harness;
    struct Case {
        const char* name;
        std::function<void(DeferredAudioEngine&)> before;
        const char* heard;
    };
    // An empty expected trace means that opening made no recorded call at all, not merely that no
    // music plays.
    const Case cases[] = {
        {"nothing asked", [](DeferredAudioEngine&) {}, ""},
        {"music started", [](DeferredAudioEngine& a) { a.playBackgroundMusic(kTrack, true); },
         "playBackgroundMusic(res/Sound/Scenario/BGM/ending.ogg,loop)"},
        {"the last of two tracks",
         [](DeferredAudioEngine& a) {
             a.playBackgroundMusic(kTrack, true);
             a.playBackgroundMusic(kOtherTrack, false);
         },
         "playBackgroundMusic(res/Sound/Scenario/BGM/story_daily.ogg)"},
        {"music stopped again",
         [](DeferredAudioEngine& a) {
             a.playBackgroundMusic(kTrack, true);
             a.stopBackgroundMusic();
         },
         ""},
        {"a track that does not exist",
         [](DeferredAudioEngine& a) { a.playBackgroundMusic("res/none.ogg", true); }, ""},
        {"music paused by the game",
         [](DeferredAudioEngine& a) {
             a.playBackgroundMusic(kTrack, true);
             a.pauseBackgroundMusic();
         },
         "playBackgroundMusic(res/Sound/Scenario/BGM/ending.ogg,loop); pauseBackgroundMusic"},
        {"paused and resumed",
         [](DeferredAudioEngine& a) {
             a.playBackgroundMusic(kTrack, true);
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         "playBackgroundMusic(res/Sound/Scenario/BGM/ending.ogg,loop)"},
        {"in the background",
         [](DeferredAudioEngine& a) {
             a.playBackgroundMusic(kTrack, true);
             // This is kept apart from a pause of the music alone: the trace must end in pauseAll
             // here, and in pauseBackgroundMusic in the case above.
             a.pauseAll();
         },
         "playBackgroundMusic(res/Sound/Scenario/BGM/ending.ogg,loop); pauseAll"},
        {"back from the background",
         [](DeferredAudioEngine& a) {
             a.pauseAll();
             a.resumeAll();
         },
         ""},
        {"an effect is not replayed",
         [](DeferredAudioEngine& a) { a.playEffect("res/Sound/Public/SE/Ok.wav", false, 1, 0, 1); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(heardAtOpening(c.before), c.heard) << c.name;
}

TEST(DeferredAudioEngine, AfterOpeningEveryCallGoesToTheDeviceAndEffectIdsStayUnique) {
    testing_support::Harness harness;
    DeferredAudioEngine deferred;
    EXPECT_FALSE(deferred.isOpen());
    const int early = deferred.playEffect("res/Sound/Public/SE/Ok.wav", false, 1, 0, 1);
    EXPECT_EQ(early, 1);
    auto device = std::make_unique<RecordingAudio>();
    RecordingAudio& recorder = *device;
    deferred.open(std::move(device));
    EXPECT_TRUE(deferred.isOpen());
    // The recorder reference still points into the first device, so the trace checks below depend
    // on that device staying in place.
    deferred.open(std::make_unique<RecordingAudio>());  // a second opening changes nothing

    // The recorder numbers its own effects from 1, and the early call already used up 1 on the
    // caller's side. So this id is at least 2 while the device knows the same effect as 1, which
    // is why stopping it shows up as stopEffect(1).
    const int late = deferred.playEffect("res/Sound/Public/SE/Ok.wav", false, 1, 0, 1);
    EXPECT_GT(late, early);
    // Passed on unchanged, this id 1 would stop the late effect, which is 1 on the device; the
    // trace would then hold a second stopEffect.
    deferred.stopEffect(early);  // spent before the device opened: nothing to stop
    deferred.stopEffect(late);
    deferred.playBackgroundMusic(kTrack, false);
    EXPECT_TRUE(deferred.isBackgroundMusicPlaying());
    EXPECT_EQ(recorder.trace(),
              "playEffect(res/Sound/Public/SE/Ok.wav) -> 1; stopEffect(1); "
              "playBackgroundMusic(res/Sound/Scenario/BGM/ending.ogg)");
}

}  // namespace
