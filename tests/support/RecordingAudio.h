#pragma once
// RecordingAudio: an AudioEngine for tests that plays nothing and writes down
// every call, in order, as one line each:
//   playBackgroundMusic(res/Sound/Stage/BGM/fever.ogg,loop)
//   playEffect(res/Sound/Public/SE/Ok.wav) -> 1
// so one comparison of trace() shows the whole conversation with the audio
// service. Effects get ids 1, 2, 3...; files are not looked up (the gate
// under test decides which files exist). install() puts a fresh recorder in
// place of the audio engine and returns it; the AudioEngine singleton owns
// it, so it is valid until the next AudioEngine::setInstance or
// destroyInstance.
#include <string>
#include <vector>

#include "engine/media/AudioEngine.h"

namespace testing_support {

class RecordingAudio : public engine::AudioEngine {
public:
    static RecordingAudio& install();

    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
    // Every call joined by "; ".
    [[nodiscard]] std::string trace() const;
    void clear() { calls_.clear(); }

    // The state a device would report.
    [[nodiscard]] const std::string& currentMusic() const { return music_; }
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return playing_ && !paused_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int effectId) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

private:
    std::vector<std::string> calls_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    int lastEffectId_ = 0;
};

}  // namespace testing_support
