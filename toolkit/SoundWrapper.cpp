#include "toolkit/SoundWrapper.h"

#include "engine/base/SingletonRegistry.h"

#include "common/GameUtil.h"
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
    static Gate state;
    // The switches and the music name are process state like an instance's:
    // a reset of the registry puts them back to a fresh start's.
    if (!state.registered) {
        state.registered = true;
        engine::SingletonRegistry::add(&SoundWrapper::resetForTesting, engine::SingletonRegistry::Stage::Last);
    }
    return state;
}

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

std::string SoundWrapper::getExtension(bool forEffect) { return forEffect ? ".wav" : ".ogg"; }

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
    const std::string path = MakeStringCombine(2, name.c_str(), getExtension(false).c_str());
    if (!engine::FileUtils::getInstance().isFileExist(path)) return false;
    audio().playBackgroundMusic(path, loop);
    return true;
}

void SoundWrapper::stopBGM() {
    gate().currentBgm.clear();
    audio().stopBackgroundMusic();
}

void SoundWrapper::pauseBGM() { audio().pauseBackgroundMusic(); }

void SoundWrapper::resumeBGM() { audio().resumeBackgroundMusic(); }

void SoundWrapper::stopAllSE() { audio().stopAllEffects(); }

void SoundWrapper::setSeEnable(bool enable) {
    gate().seEnabled = enable;
    if (!enable) stopAllSE();
}

void SoundWrapper::setBgmEnable(bool enable) {
    gate().bgmEnabled = enable;
    if (!enable) {
        stopBGM();
    } else if (!gate().currentBgm.empty()) {
        resumeBGM();
    }
}

bool SoundWrapper::isSeEnable() { return gate().seEnabled; }

bool SoundWrapper::isBgmEnable() { return gate().bgmEnabled; }

const std::string& SoundWrapper::getCurrentBgmName() { return gate().currentBgm; }

void SoundWrapper::resetForTesting() { gate() = Gate(); }
