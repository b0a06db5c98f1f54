#pragma once
// DeferredAudioEngine: the audio service while the sound device is not open
// yet, so that a window can show its first frame before the device's slow
// opening. Until open() it is silent but keeps what the game asked for: the
// music track, whether the game paused it, and whether everything is paused
// for the background (effects asked for meanwhile are not heard). open()
// hands that state to the device - the music starts there at once - and from
// then on every call goes to the device.
//
// Effect ids stay unique across the opening: ids handed out before it are
// never handed out again, and stopping one of them does nothing.
//
// Owned by whoever installs it (AudioEngine::setInstance); it owns the device
// once opened. Main thread only.
#include <memory>
#include <string>

#include "engine/media/SilentAudioEngine.h"

namespace engine {

class DeferredAudioEngine final : public AudioEngine {
public:
    DeferredAudioEngine() = default;

    // Takes the device and replays the kept state into it. A second call, or
    // a null device, changes nothing.
    void open(std::unique_ptr<AudioEngine> device);
    [[nodiscard]] bool isOpen() const { return device_ != nullptr; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override;

    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int effectId) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

private:
    std::unique_ptr<AudioEngine> device_;
    // Before the opening: the reported state, and what to replay.
    SilentAudioEngine waiting_;
    std::string track_;
    bool loop_ = false;
    bool musicPaused_ = false;
    bool allPaused_ = false;
    int idsBeforeOpen_ = 0;
};

}  // namespace engine
