#include "engine/media/DeferredAudioEngine.h"

#include <algorithm>

namespace engine {

void DeferredAudioEngine::open(std::unique_ptr<AudioEngine> device) {
    // A device refused here is destroyed on return, since the parameter owns it.
    if (device_ || !device) return;
    device_ = std::move(device);
    // The order matters: music paused by the game must stay paused when the
    // background ends, as it would have on a device open all along.
    if (!track_.empty()) {
        device_->playBackgroundMusic(track_, loop_);
        if (musicPaused_) device_->pauseBackgroundMusic();
    }
    if (allPaused_) device_->pauseAll();
}

void DeferredAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (device_) return device_->playBackgroundMusic(file, loop);
    waiting_.playBackgroundMusic(file, loop);
    // A file that does not resolve stops the old track, as on a device.
    track_ = waiting_.isBackgroundMusicPlaying() ? file : "";
    loop_ = loop;
    musicPaused_ = false;
}

void DeferredAudioEngine::stopBackgroundMusic() {
    if (device_) return device_->stopBackgroundMusic();
    waiting_.stopBackgroundMusic();
    track_.clear();
    musicPaused_ = false;
}

void DeferredAudioEngine::pauseBackgroundMusic() {
    if (device_) return device_->pauseBackgroundMusic();
    waiting_.pauseBackgroundMusic();
    // An empty track means there is nothing to replay, so no pause is recorded for it.
    if (!track_.empty()) musicPaused_ = true;
}

void DeferredAudioEngine::resumeBackgroundMusic() {
    if (device_) return device_->resumeBackgroundMusic();
    waiting_.resumeBackgroundMusic();
    musicPaused_ = false;
}

bool DeferredAudioEngine::isBackgroundMusicPlaying() const {
    return device_ ? device_->isBackgroundMusicPlaying() : waiting_.isBackgroundMusicPlaying();
}

int DeferredAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!device_) {
        const int id = waiting_.playEffect(file, loop, pitch, pan, gain);
        // A failed play returns 0 and leaves the highest id unchanged.
        idsBeforeOpen_ = std::max(idsBeforeOpen_, id);
        return id;
    }
    const int id = device_->playEffect(file, loop, pitch, pan, gain);
    // If 3 was the last id before opening, the device's 1 becomes 4; 0 stays 0 to signal failure.
    return id > 0 ? id + idsBeforeOpen_ : id;
}

void DeferredAudioEngine::stopEffect(int effectId) {
    // Undoes the shift: with an offset of 3, id 4 stops the device's 1, while 1 to 3 are ignored.
    if (device_ && effectId > idsBeforeOpen_) device_->stopEffect(effectId - idsBeforeOpen_);
}

void DeferredAudioEngine::stopAllEffects() {
    if (device_) device_->stopAllEffects();
}

void DeferredAudioEngine::pauseAll() {
    if (device_) return device_->pauseAll();
    waiting_.pauseAll();
    allPaused_ = true;
}

void DeferredAudioEngine::resumeAll() {
    if (device_) return device_->resumeAll();
    waiting_.resumeAll();
    allPaused_ = false;
}

}  // namespace engine
