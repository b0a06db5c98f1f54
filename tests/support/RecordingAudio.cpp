/*
 * Stands in for the audio engine by turning each playback call into a line of text, while a few
 * flags follow what the music would be doing. Music calls change both the log and the flags;
 * effect calls and the pauseAll and resumeAll pair only add to the log. Clearing the log leaves
 * the music state and the effect counter as they are.
 */
#include "tests/support/RecordingAudio.h"

#include <memory>
#include <sstream>

namespace testing_support {

RecordingAudio& RecordingAudio::install() {
    auto recorder = std::make_unique<RecordingAudio>();
    // The reference is taken before the move, which empties the pointer but leaves the object
    // where it is.
    RecordingAudio& installed = *recorder;
    engine::AudioEngine::setInstance(std::move(recorder));
    return installed;
}

std::string RecordingAudio::trace() const {
    std::string joined;
    for (const std::string& call : calls_) {
        if (!joined.empty()) joined += "; ";
        joined += call;
    }
    return joined;
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back("playBackgroundMusic(" + file + (loop ? ",loop)" : ")"));
    music_ = file;
    playing_ = true;
    paused_ = false;
}

void RecordingAudio::stopBackgroundMusic() {
    calls_.push_back("stopBackgroundMusic");
    // The file name is kept, so currentMusic() still gives the last music started.
    playing_ = false;
    paused_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    calls_.push_back("pauseBackgroundMusic");
    // A pause with no music started is logged but leaves no paused state behind.
    if (playing_) paused_ = true;
}

void RecordingAudio::resumeBackgroundMusic() {
    calls_.push_back("resumeBackgroundMusic");
    paused_ = false;
}

int RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::ostringstream call;
    call << "playEffect(" << file;
    if (loop) call << ",loop";
    // Only unusual settings are written, so the common call stays short.
    if (pitch != 1.0f || pan != 0.0f || gain != 1.0f)
        call << ",pitch=" << pitch << ",pan=" << pan << ",gain=" << gain;
    int id = ++lastEffectId_;
    call << ") -> " << id;
    calls_.push_back(call.str());
    return id;
}

void RecordingAudio::stopEffect(int effectId) {
    calls_.push_back("stopEffect(" + std::to_string(effectId) + ")");
}

void RecordingAudio::stopAllEffects() {
    calls_.push_back("stopAllEffects");
}

void RecordingAudio::pauseAll() {
    calls_.push_back("pauseAll");
}

void RecordingAudio::resumeAll() {
    calls_.push_back("resumeAll");
}

}  // namespace testing_support
