// The audio service must never stand in the game's way: with no device, a
// dummy device, missing files or undecodable files every call returns
// normally, and the state it reports stays consistent.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "backend/SdlAudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SilentAudioEngine.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"

namespace {

using engine::AudioEngine;

// A tenth of a second of 16-bit mono silence as a RIFF/WAVE file.
void writeWav(const std::string& path) {
    const uint32_t sampleRate = 22050, samples = 2205, dataBytes = samples * 2;
    std::vector<uint8_t> bytes;
    auto put32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&bytes](uint16_t v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    };
    auto tag = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(sampleRate);
    put32(sampleRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    bytes.resize(bytes.size() + dataBytes, 0);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool hadOld_ = false;
};

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeWav(harness_.writablePath() + "/Ok.wav");
        std::ofstream(harness_.writablePath() + "/broken.ogg") << "not an ogg stream";
    }
    void TearDown() override { AudioEngine::destroyInstance(); }

    // Every operation of the interface in the order a scene would use them.
    // A silent engine cannot know that a file is not decodable; `decodes`
    // says whether this one should.
    static void exercise(AudioEngine& audio, bool decodes) {
        audio.playBackgroundMusic("missing.ogg", true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.playBackgroundMusic("broken.ogg", true);
        if (decodes) {
            EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        }
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
        audio.stopBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());

        EXPECT_EQ(audio.playEffect("missing.wav"), 0);
        int first = audio.playEffect("Ok.wav");
        int second = audio.playEffect("Ok.wav", false, 1.0f, -1.0f, 0.5f);
        EXPECT_GT(first, 0);
        EXPECT_GT(second, first);
        audio.stopEffect(first);
        audio.stopEffect(12345);
        audio.pauseAll();
        audio.resumeAll();
        audio.stopAllEffects();
    }

    testing_support::Harness harness_;
};

TEST_F(AudioEngineTest, DummyDeviceAcceptsEveryCall) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto audio = engine::SdlAudioEngine::create();
    ASSERT_NE(audio, nullptr);
    exercise(*audio, true);
}

// Music started or resumed while the app was in the background played over
// whatever the player had switched to.
TEST_F(AudioEngineTest, MusicAskedForInTheBackgroundWaitsForTheReturn) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto audio = engine::SdlAudioEngine::create();
    ASSERT_NE(audio, nullptr);
    const std::string music = "res/Sound/Stage/BGM/stage_pure.ogg";
    ASSERT_FALSE(engine::FileUtils::getInstance().fullPathForFilename(music).empty());

    audio->pauseAll();
    audio->playBackgroundMusic(music, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeAll();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Paused by the game, resumed by it while in the background: it plays on return.
    audio->pauseBackgroundMusic();
    audio->pauseAll();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeAll();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Paused by the game while in the background: it stays paused on return.
    audio->pauseAll();
    audio->pauseBackgroundMusic();
    audio->resumeAll();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, DeviceThatCannotOpenFallsBackToSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    auto audio = engine::SdlAudioEngine::create();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(audio.get()), nullptr);
    exercise(*audio, false);
}

TEST_F(AudioEngineTest, SilentEngineReportsMusicStateLikeADevice) {
    engine::SilentAudioEngine audio;
    exercise(audio, false);
    std::ofstream(harness_.writablePath() + "/bgm.ogg") << "x";
    audio.playBackgroundMusic("bgm.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // A new track that cannot be found still replaces the old one.
    audio.playBackgroundMusic("missing.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, DefaultInstanceIsSilentAndRecorderReplacesIt) {
    AudioEngine::destroyInstance();
    EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(&AudioEngine::getInstance()), nullptr);
    auto& recorder = testing_support::RecordingAudio::install();
    EXPECT_EQ(&AudioEngine::getInstance(), &recorder);
    AudioEngine::getInstance().playBackgroundMusic("res/a.ogg", true);
    AudioEngine::getInstance().playEffect("res/Ok.wav");
    AudioEngine::getInstance().playEffect("res/Ok.wav", false, 1.0f, 0.5f, 1.0f);
    AudioEngine::getInstance().stopAllEffects();
    EXPECT_EQ(recorder.trace(),
              "playBackgroundMusic(res/a.ogg,loop); playEffect(res/Ok.wav) -> 1; "
              "playEffect(res/Ok.wav,pitch=1,pan=0.5,gain=1) -> 2; stopAllEffects");
    EXPECT_TRUE(recorder.isBackgroundMusicPlaying());
}

}  // namespace
