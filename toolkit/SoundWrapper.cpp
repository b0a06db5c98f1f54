#include "toolkit/SoundWrapper.h"

#include "common/GameUtil.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/media/AudioEngine.h"

namespace {

struct Gate {
    bool seEnabled = true;
    bool bgmEnabled = true;
    std::string currentBgm;
    bool registered = false;  // with the singleton registry, since the last reset
};

Gate& gate() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Gate state;
    return state;
}

// The switches and the music name are process state like an instance's: once
// they differ from a fresh start's, a reset of the registry puts them back.
// Only a change registers, so a reset that meets a read (a scene's cleanup
// stopping its music) is not taken for a new instance.
void noteChange() {
    Gate& state = gate();
    if (state.registered || (state.seEnabled && state.bgmEnabled && state.currentBgm.empty())) return;
    state.registered = true;
    engine::SingletonRegistry::add(&SoundWrapper::resetForTesting, engine::SingletonRegistry::Stage::Last);
}

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}

}  // namespace

std::string SoundWrapper::getExtension(bool forEffect) {
    return forEffect ? ".wav" : ".ogg";
}

bool SoundWrapper::playSE(std::string name) {
    if (!gate().seEnabled) return false;
    const std::string path = MakeStringCombine(2, name.c_str(), getExtension(true).c_str());
    if (!engine::FileUtils::getInstance().isFileExist(path)) return false;
    audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
    return true;
}

bool SoundWrapper::playBGM(std::string name, bool loop) {
    if (!gate().bgmEnabled) return false;
    if (name == gate().currentBgm) return false;
    gate().currentBgm = name;
    noteChange();
    const std::string path = MakeStringCombine(2, name.c_str(), getExtension(false).c_str());
    if (!engine::FileUtils::getInstance().isFileExist(path)) return false;
    audio().playBackgroundMusic(path, loop);
    return true;
}

void SoundWrapper::stopBGM() {
    gate().currentBgm.clear();
    audio().stopBackgroundMusic();
}

void SoundWrapper::pauseBGM() {
    audio().pauseBackgroundMusic();
}

void SoundWrapper::resumeBGM() {
    audio().resumeBackgroundMusic();
}

void SoundWrapper::stopAllSE() {
    audio().stopAllEffects();
}

void SoundWrapper::setSeEnable(bool enable) {
    gate().seEnabled = enable;
    noteChange();
    if (!enable) stopAllSE();
}

void SoundWrapper::setBgmEnable(bool enable) {
    gate().bgmEnabled = enable;
    noteChange();
    if (!enable) {
        stopBGM();
    } else if (!gate().currentBgm.empty()) {
        resumeBGM();
    }
}

bool SoundWrapper::isSeEnable() {
    return gate().seEnabled;
}

bool SoundWrapper::isBgmEnable() {
    return gate().bgmEnabled;
}

const std::string& SoundWrapper::getCurrentBgmName() {
    return gate().currentBgm;
}

void SoundWrapper::resetForTesting() {
    gate() = Gate();
}
