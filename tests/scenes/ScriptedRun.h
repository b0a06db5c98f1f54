#pragma once
// ScriptedRun: plays a scripted scene at fixed steps - seeded random source,
// fixed frame time, input fed at given frames - and hashes what it draws and
// saves at checkpoints.
//
// A Script says how to build the scene and what happens to it; runScript()
// seeds Random, builds the scene, runs it on the Director, steps `frames`
// frames of `dt` (advancing the Clock with them), queues each input at the
// start of its frame, and after every `checkpointEvery` frames (and after the
// last) adds the tree's drawing state and the save store's entries to the
// hash. New scripts (a stage played by a script, say) reuse the runner: give
// them their own build function and inputs.
//
// REQUIRES: a fresh Director with nothing running (SceneHarness, or
// SingletonRegistry::destroyAll() before), the clock fixed for testing, and
// a save store open (in memory is enough). The run leaves its scene running.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {
class Scene;
}

namespace scenes {

struct ScriptedInput {
    int frame = 0;  // queued before this frame's step (frame 0: the first step)
    engine::InputEvent event;
};

struct Script {
    std::string name;
    long seed = 1;
    float dt = 1.0f / 60.0f;
    int frames = 0;
    int checkpointEvery = 30;
    // Fills the scene the run starts with (after seeding Random).
    std::function<void(engine::Scene*)> build;
    // In frame order.
    std::vector<ScriptedInput> inputs;
};

struct RunResult {
    std::uint64_t hash = 0;                  // over every checkpoint
    std::vector<std::uint64_t> checkpoints;  // each checkpoint's own hash, to find where runs part
};

// Plays a script one frame at a time. Construction seeds Random, builds the
// scene and runs it on the Director; step() queues the inputs due at the
// current frame, advances the Clock and runs one frame. Once finished(),
// restart() plays the inputs again from frame 0 on the scene as it is (the
// frame benchmark loops this way).
class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script);
    void step();
    void restart();
    [[nodiscard]] int frame() const { return frame_; }
    [[nodiscard]] bool finished() const { return frame_ >= script_.frames; }
    [[nodiscard]] const Script& script() const { return script_; }

private:
    Script script_;
    int frame_ = 0;
    size_t nextInput_ = 0;
};

// Plays the whole script and hashes it at its checkpoints.
RunResult runScript(const Script& script);

// Touch helpers for writing scripts: a tap is down on one frame and up on
// the next; a drag moves in `moves` steps, one frame each.
void addTap(Script& script, int frame, engine::Vec2 at);
void addDrag(Script& script, int frame, engine::Vec2 from, engine::Vec2 to, int moves);

}  // namespace scenes
