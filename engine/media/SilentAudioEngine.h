#pragma once
// SilentAudioEngine: an AudioEngine without a device. It keeps the state a
// real device would report (is music playing, which ids were handed out) so
// game logic behaves the same, and plays nothing. Used until the run loop
// installs the SDL engine, in headless runs without sound, and as the SDL
// engine's fallback when no device can be opened. A file that does not
// resolve through FileUtils gives effect id 0, as on a real device.
#include "engine/media/AudioEngine.h"

namespace engine {

class SilentAudioEngine : public AudioEngine {
public:
    SilentAudioEngine() = default;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override {
        musicPlaying_ = false;
        musicPaused_ = false;
    }
    void pauseBackgroundMusic() override {
        if (musicPlaying_) musicPaused_ = true;
    }
    void resumeBackgroundMusic() override { musicPaused_ = false; }
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void pauseAll() override;
    void resumeAll() override;

private:
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    int lastEffectId_ = 0;
    bool musicPausedByPauseAll_ = false;
};

}  // namespace engine
