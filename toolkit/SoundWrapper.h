#pragma once
// SoundWrapper: the one gate through which the game plays sound.
//
// Names are resource paths without extension; effects are ".wav" files and
// music ".ogg". A sound whose file does not exist is skipped (the only trace
// is a false result). The gate remembers the music it was last asked for, so
// asking again for the same music does not restart it, and it applies the two
// switches of the settings screen. The switches start on at process start and
// are not stored here: the launch applies the stored options.
//
// Class-level state only; main thread only. Playing goes through
// engine::AudioEngine::getInstance().
#include <string>

class SoundWrapper {
public:
    // What every button plays as it acts on release: confirming, or closing
    // and declining.
    static constexpr const char* kOkSound = "res/Sound/Public/SE/Ok";
    static constexpr const char* kCancelSound = "res/Sound/Public/SE/Cancel";

    // ".wav" for an effect, ".ogg" for music.
    [[nodiscard]] static std::string getExtension(bool forEffect);

    // False at once when effects are off. Otherwise plays name + ".wav" once
    // when that file exists; returns whether it exists.
    static bool playSE(std::string name);
    // False at once when music is off, and false (nothing changed) when name is
    // the music last asked for. Otherwise remembers name (even when its file
    // turns out to be missing) and, when name + ".ogg" exists, starts it in
    // place of any music; returns whether it exists.
    static bool playBGM(std::string name, bool loop);
    // Forgets the music and stops it.
    static void stopBGM();
    static void pauseBGM();
    static void resumeBGM();
    static void stopAllSE();

    // Turning effects off stops the effects playing.
    static void setSeEnable(bool enable);
    // Turning music off stops it and forgets it; turning it on resumes only
    // when some music is remembered (after an off-on cycle nothing plays until
    // the next playBGM).
    static void setBgmEnable(bool enable);
    [[nodiscard]] static bool isSeEnable();
    [[nodiscard]] static bool isBgmEnable();
    // The music last asked for while music was on; "" after stopBGM.
    [[nodiscard]] static const std::string& getCurrentBgmName();

    // Both switches on, no music remembered (tests only).
    static void resetForTesting();
};
