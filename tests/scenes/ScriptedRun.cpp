/*
 * Plays a script against the Director with a fixed time step and reduces the run to hashes.
 * ScriptPlayer seeds, builds and starts the scene, then feeds each frame its inputs; runScript()
 * drives it to the end, takes checkpoints on the way and hashes those into one result.
 */
#include "tests/scenes/ScriptedRun.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Scene.h"
#include "tests/scenes/DrawStateHash.h"

namespace scenes {
namespace {

// The frame number is included, so the same picture on another frame gives another value.
std::uint64_t checkpoint(engine::Scene* scene, int frame) {
    DrawStateHash hash;
    hash.addInteger(frame);
    hash.addTree(scene);
    hash.addSaveEntries(engine::SaveStore::getInstance());
    return hash.value();
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)) {
    // Must come before the build, which may already draw random numbers.
    engine::Random::seed(script_.seed);
    engine::Scene* scene = engine::Scene::create();
    if (script_.build) script_.build(scene);
    engine::Director::getInstance()->runWithScene(scene);
}

void ScriptPlayer::step() {
    engine::Director* director = engine::Director::getInstance();
    // Stops at the first input that lies ahead, so inputs must be sorted by frame; one that is
    // overdue is still sent.
    for (; nextInput_ < script_.inputs.size() && script_.inputs[nextInput_].frame <= frame_; ++nextInput_) {
        director->queueInput(script_.inputs[nextInput_].event);
    }
    // The clock moves first, so code that reads it during the frame sees the new time.
    engine::Clock::advanceForTesting(script_.dt);
    director->mainLoop(script_.dt);
    ++frame_;
}

// Rewinds only the frame count and the inputs; the scene, the save store and the random sequence
// carry on as they are.
void ScriptPlayer::restart() {
    frame_ = 0;
    nextInput_ = 0;
}

RunResult runScript(const Script& script) {
    ScriptPlayer player(script);
    RunResult result;
    DrawStateHash whole;
    while (!player.finished()) {
        player.step();
        int frame = player.frame();
        bool due = script.checkpointEvery > 0 && frame % script.checkpointEvery == 0;
        // The last frame is included even off the interval, and an interval of 0 leaves just that
        // one.
        if (due || player.finished()) {
            std::uint64_t value = checkpoint(engine::Director::getInstance()->getRunningScene(), frame);
            result.checkpoints.push_back(value);
            whole.addInteger(std::int64_t(value));
        }
    }
    result.hash = whole.value();
    return result;
}

void addTap(Script& script, int frame, engine::Vec2 at) {
    script.inputs.push_back({frame, engine::TouchEvent{engine::TouchPhase::Began, 0, at}});
    script.inputs.push_back({frame + 1, engine::TouchEvent{engine::TouchPhase::Ended, 0, at}});
}

void addDrag(Script& script, int frame, engine::Vec2 from, engine::Vec2 to, int moves) {
    script.inputs.push_back({frame, engine::TouchEvent{engine::TouchPhase::Began, 0, from}});
    // Starts at 1 so that the last move lands on `to`: with 4 moves, at 1/4, 2/4, 3/4 and 4/4 of
    // the way. With 0 moves the loop and its division are skipped.
    for (int i = 1; i <= moves; ++i) {
        engine::Vec2 at = from + (to - from) * (float(i) / float(moves));
        script.inputs.push_back({frame + i, engine::TouchEvent{engine::TouchPhase::Moved, 0, at}});
    }
    script.inputs.push_back({frame + moves + 1, engine::TouchEvent{engine::TouchPhase::Ended, 0, to}});
}

}  // namespace scenes
