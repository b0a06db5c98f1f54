#include "engine/media/AudioEngine.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/media/SilentAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    auto& engine = installed();
    if (!engine) {
        engine = std::make_unique<SilentAudioEngine>();
        SingletonRegistry::add(&AudioEngine::destroyInstance);
    }
    return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Destroy the old engine before the new one starts: both may want the device.
    installed().reset();
    installed() = engine ? std::move(engine) : std::make_unique<SilentAudioEngine>();
    SingletonRegistry::add(&AudioEngine::destroyInstance);
}

void AudioEngine::destroyInstance() {
    installed().reset();
}

}  // namespace engine
