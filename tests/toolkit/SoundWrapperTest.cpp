/*
 * Runs the static SoundWrapper calls against a recording audio engine and a temporary resource
 * directory, then compares the engine calls that came out as one trace string. File existence
 * decides whether a sound reaches the engine, and the wrapper's remembered track name decides
 * whether a music request counts as a repeat. Both the wrapper and the audio engine are
 * process-wide, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"
#include "toolkit/SoundWrapper.h"

namespace {

// Resources with one effect and one track; everything else is missing.
class SoundGate : public ::testing::Test {
protected:
    SoundGate() : harness(resources.path()), audio(testing_support::RecordingAudio::install()) {
        resources.write("res/Sound/Public/SE/Ok.wav", "RIFF");
        resources.write("res/Sound/Stage/BGM/fever.ogg", "OggS");
        resources.write("res/Sound/Stage/BGM/stage1.ogg", "OggS");
        SoundWrapper::resetForTesting();
    }
    ~SoundGate() override {
        SoundWrapper::resetForTesting();
        engine::AudioEngine::destroyInstance();
    }

    // Declared before the harness because the harness is constructed from its path; destruction
    // runs in reverse, so the directory outlives the harness.
    testing_support::TempDir resources;
    testing_support::Harness harness;
    testing_support::RecordingAudio& audio;
};

const char* kFever = "res/Sound/Stage/BGM/fever";
const char* kOk = "res/Sound/Public/SE/Ok";

TEST_F(SoundGate, EffectsPlayOnceWhenTheirFileExists) {
    EXPECT_EQ(SoundWrapper::getExtension(true), ".wav");
    EXPECT_EQ(SoundWrapper::getExtension(false), ".ogg");
    EXPECT_TRUE(SoundWrapper::playSE(kOk));
    // A missing effect returns false and leaves no engine call, so the trace below holds just the
    // first request.
    EXPECT_FALSE(SoundWrapper::playSE("res/Sound/Public/SE/Missing"));
    EXPECT_EQ(audio.trace(), "playEffect(res/Sound/Public/SE/Ok.wav) -> 1");
}

// The repeat is refused because its name equals the remembered one. A different name starts
// directly, with no stop call recorded in between, and passing false drops ",loop" from the trace.
TEST_F(SoundGate, TheSameMusicTwiceStartsOnce) {
    EXPECT_TRUE(SoundWrapper::playBGM(kFever, true));
    EXPECT_FALSE(SoundWrapper::playBGM(kFever, true));
    EXPECT_TRUE(SoundWrapper::playBGM("res/Sound/Stage/BGM/stage1", false));
    EXPECT_EQ(audio.trace(),
              "playBackgroundMusic(res/Sound/Stage/BGM/fever.ogg,loop); "
              "playBackgroundMusic(res/Sound/Stage/BGM/stage1.ogg)");
}

TEST_F(SoundGate, MissingMusicIsRememberedAndNotLookedUpAgain) {
    // The name is stored even though the file is missing, so the second request is refused as a
    // repeat before the new file can matter.
    EXPECT_FALSE(SoundWrapper::playBGM("res/Sound/Stage/BGM/none", true));
    EXPECT_EQ(SoundWrapper::getCurrentBgmName(), "res/Sound/Stage/BGM/none");
    resources.write("res/Sound/Stage/BGM/none.ogg", "OggS");  // appears later: still not played
    EXPECT_FALSE(SoundWrapper::playBGM("res/Sound/Stage/BGM/none", true));
    EXPECT_EQ(audio.trace(), "");
}

TEST_F(SoundGate, MusicOffForgetsTheTrackAndOnDoesNotReplayIt) {
    SoundWrapper::playBGM(kFever, true);
    audio.clear();
    SoundWrapper::setBgmEnable(false);
    EXPECT_FALSE(SoundWrapper::playBGM(kFever, true));
    EXPECT_EQ(SoundWrapper::getCurrentBgmName(), "");
    SoundWrapper::setBgmEnable(true);
    EXPECT_EQ(audio.trace(), "stopBackgroundMusic") << "nothing resumes after an off-on cycle";
    // This succeeds because switching off cleared the name; had it been kept, the repeat rule
    // would refuse the same track.
    EXPECT_TRUE(SoundWrapper::playBGM(kFever, true));
}

TEST_F(SoundGate, MusicOnResumesARememberedTrack) {
    SoundWrapper::playBGM(kFever, true);
    audio.clear();
    // Music is already on here. Switching it off first would clear the name and leave nothing to
    // resume.
    SoundWrapper::setBgmEnable(true);
    EXPECT_EQ(audio.trace(), "resumeBackgroundMusic");
}

TEST_F(SoundGate, EffectsOffStopsThemAndSkipsTheLookup) {
    SoundWrapper::playSE(kOk);
    audio.clear();
    SoundWrapper::setSeEnable(false);
    EXPECT_FALSE(SoundWrapper::playSE(kOk));
    SoundWrapper::setSeEnable(true);
    EXPECT_EQ(audio.trace(), "stopAllEffects");
}

TEST_F(SoundGate, PauseAndResumeKeepTheName) {
    SoundWrapper::playBGM(kFever, true);
    SoundWrapper::pauseBGM();
    SoundWrapper::resumeBGM();
    EXPECT_EQ(SoundWrapper::getCurrentBgmName(), kFever);
    // Unlike pausing, stopping clears the name, which lets the same track start again below.
    SoundWrapper::stopBGM();
    EXPECT_EQ(SoundWrapper::getCurrentBgmName(), "");
    EXPECT_TRUE(SoundWrapper::playBGM(kFever, true));
}

}  // namespace
