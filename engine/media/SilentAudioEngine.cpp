#include "engine/media/SilentAudioEngine.h"

#include "engine/io/FileUtils.h"

namespace engine {

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    (void)loop;
    // A missing file stops the old track on a real device too: the new one
    // replaced it and then failed to start.
    musicPlaying_ = FileUtils::getInstance().isFileExist(file);
    musicPaused_ = false;
}

int SilentAudioEngine::playEffect(const std::string& file, bool, float, float, float) {
    if (!FileUtils::getInstance().isFileExist(file)) return 0;
    return ++lastEffectId_;
}

void SilentAudioEngine::pauseAll() {
    if (!isBackgroundMusicPlaying()) return;
    musicPaused_ = true;
    musicPausedByPauseAll_ = true;
}

void SilentAudioEngine::resumeAll() {
    if (musicPausedByPauseAll_) musicPaused_ = false;
    musicPausedByPauseAll_ = false;
}

}  // namespace engine
