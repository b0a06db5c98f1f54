#pragma once
// AudioEngine: the sound service the game plays through - one background-music
// channel and any number of one-shot sound effects.
//
// Names are file names resolved through FileUtils (search paths, then the
// resource root); ".ogg" and ".wav" are the formats shipped. Music: one track
// at a time; playing a new one replaces the old. Effects: each play returns an
// id (> 0) that stays unique for the run.
//
// Failure behaviour: no call ever fails loudly. Without an audio device (CI,
// headless, SDL_AUDIODRIVER=dummy, a device that cannot be opened) or with a
// file that cannot be found or decoded, the call does nothing audible and
// still returns normally; playEffect then returns 0 only when the file could
// not be resolved or decoded, a silent device still hands out ids.
//
// Ownership: getInstance() returns the installed engine. The program's run
// loop installs the SDL one; until then (and in tests that install nothing) a
// silent engine is used. setInstance() takes ownership and destroys the
// previous engine; tests install a recording fake and call destroyInstance()
// afterwards. Main thread only.
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    static AudioEngine& getInstance();
    // Replaces the engine; null installs a silent one.
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    // Destroys the installed engine; the next getInstance() makes a silent one.
    static void destroyInstance();

    virtual ~AudioEngine() = default;

    // ---- background music ----
    // Starts the file as the one music track, replacing what played (paused
    // or not). loop = true repeats it until stopped.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the music; its data may stay loaded for a quick restart.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    // Resumes paused music; does nothing when none is paused.
    virtual void resumeBackgroundMusic() = 0;
    // True while a track plays (started, not paused, not stopped, not over).
    [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;

    // ---- sound effects ----
    // Plays the file once (or looping until stopped). pitch 1 is the recorded
    // pitch (a device that cannot shift pitch ignores it); pan -1 is full
    // left, 0 centre, 1 full right; gain 0 to 1. Returns the effect's id, or
    // 0 when the file could not be resolved or decoded.
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                           float gain = 1.0f) = 0;
    // Stops one effect; an id that is over or unknown is ignored.
    virtual void stopEffect(int effectId) = 0;
    virtual void stopAllEffects() = 0;

    // ---- whole device (going to the background and returning) ----
    // pauseAll pauses every effect and the music; resumeAll resumes exactly
    // what pauseAll paused (music the game had paused itself stays paused).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

protected:
    AudioEngine() = default;
};

}  // namespace engine
