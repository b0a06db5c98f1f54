#include "backend/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#if VELMIRA_WITH_ALSA
#include "backend/QuietAlsa.h"
#endif
#include "engine/io/FileUtils.h"
#include "engine/io/RegularFile.h"
#include "engine/media/SilentAudioEngine.h"

namespace engine {
namespace {

class MixerAudioEngine : public AudioEngine {
public:
    MixerAudioEngine() = default;
    ~MixerAudioEngine() override;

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
    Mix_Chunk* loadEffect(const std::string& fullPath);
    // The channel still playing the effect, or -1.
    int channelOf(int effectId) const;

    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::string, Mix_Music*> music_;
    // Which effect each mixer channel last started; a channel is reused once
    // its effect ends, so ids are matched through this table.
    std::map<int, int> effectOnChannel_;
    int lastEffectId_ = 0;
    bool pausedAll_ = false;
    bool musicPausedByPauseAll_ = false;
};

MixerAudioEngine::~MixerAudioEngine() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : music_) Mix_FreeMusic(music);
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_HaltMusic();
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return;
    auto found = music_.find(path);
    Mix_Music* music = nullptr;
    if (found != music_.end()) {
        music = found->second;
    } else {
        // A FIFO would block the load, a device would be read without end.
        if (checkRegularFile(path) != FileReadStatus::Read) return;
        music = Mix_LoadMUS(path.c_str());
        if (!music) return;  // not decodable: stay silent
        music_[path] = music;
    }
    Mix_PlayMusic(music, loop ? -1 : 0);
    // Started while the app is in the background: it waits for the return.
    if (pausedAll_) {
        Mix_PauseMusic();
        musicPausedByPauseAll_ = true;
    }
}

void MixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
}

void MixerAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
    musicPausedByPauseAll_ = false;  // the game's own pause outlasts the return
}

void MixerAudioEngine::resumeBackgroundMusic() {
    // In the background the music resumes with everything else on return.
    if (pausedAll_) {
        musicPausedByPauseAll_ = Mix_PlayingMusic() != 0;
        return;
    }
    Mix_ResumeMusic();
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

Mix_Chunk* MixerAudioEngine::loadEffect(const std::string& fullPath) {
    auto found = effects_.find(fullPath);
    if (found != effects_.end()) return found->second;
    if (checkRegularFile(fullPath) != FileReadStatus::Read) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (chunk) effects_[fullPath] = chunk;
    return chunk;
}

int MixerAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    (void)pitch;  // SDL_mixer has no pitch shift; every caller uses 1.0
    // An effect asked for in the background would be heard over whatever the
    // player switched to; it is dropped (the id stays valid to stop).
    if (pausedAll_) return ++lastEffectId_;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return 0;
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return 0;
    int id = ++lastEffectId_;
    // Every channel busy: the effect is dropped, as a phone's mixer would,
    // but the caller still gets an id it may stop harmlessly.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return id;
    // Volume and panning go on before the sound starts, so its first moments
    // do not play at the channel's previous settings.
    Mix_Volume(channel, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - clampedPan)));
    auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + clampedPan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return id;
    effectOnChannel_[channel] = id;
    return id;
}

int MixerAudioEngine::channelOf(int effectId) const {
    for (const auto& [channel, id] : effectOnChannel_) {
        if (id == effectId && Mix_Playing(channel)) return channel;
    }
    return -1;
}

void MixerAudioEngine::stopEffect(int effectId) {
    int channel = channelOf(effectId);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudioEngine::pauseAll() {
    if (pausedAll_) return;
    pausedAll_ = true;
    // Music the game itself had paused must stay paused on return.
    musicPausedByPauseAll_ = isBackgroundMusicPlaying();
    Mix_Pause(-1);
    if (musicPausedByPauseAll_) Mix_PauseMusic();
}

void MixerAudioEngine::resumeAll() {
    if (!pausedAll_) return;
    pausedAll_ = false;
    Mix_Resume(-1);
    if (musicPausedByPauseAll_) Mix_ResumeMusic();
    musicPausedByPauseAll_ = false;
}

}  // namespace

std::unique_ptr<AudioEngine> SdlAudioEngine::create() {
    // Without a sound card the open below fails and we play silently; the
    // audio library's own complaints about it would only be noise. (A build
    // whose SDL has no ALSA, such as the browser's, has nothing to quiet.)
#if VELMIRA_WITH_ALSA
    silenceAlsaErrors();
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<SilentAudioEngine>();
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioEngine>();
    }
    Mix_AllocateChannels(16);
    return std::make_unique<MixerAudioEngine>();
}

}  // namespace engine
