#pragma once
// SdlAudioEngine: the AudioEngine over SDL2_mixer.
//
// create() opens the audio device (44.1 kHz stereo). When SDL's audio cannot
// start or no device opens (no sound card, CI) it returns a silent engine
// instead, so callers never see the difference except in silence, and the
// audio library's complaints about the missing device stay off standard
// error (QuietAlsa). Music and
// effect files are resolved through FileUtils and decoded once, then kept
// for the life of the engine (effects are short and replayed often; the last
// music track restarts without decoding again).
//
// Owned by whoever installs it (AudioEngine::setInstance); destroying it
// stops every sound and closes the device. Main thread only.
#include <memory>

#include "engine/media/AudioEngine.h"

namespace engine {

class SdlAudioEngine {
public:
    // The SDL engine, or a silent one when no device can be opened.
    static std::unique_ptr<AudioEngine> create();
};

}  // namespace engine
