// The scripted playground - eased and sequenced actions, schedules, a frame
// animation, seeded random spawns and touches - played at fixed steps must
// draw and save exactly the same in every build. One hash stands for the
// whole run; when it changes, the checkpoint list shows from which frame on.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/io/SaveStore.h"
#include "tests/scenes/Playground.h"
#include "tests/scenes/ScriptedRun.h"
#include "tests/support/SceneHarness.h"

namespace {

// Changes only when a rule the playground covers changes on purpose (an
// easing, an action's timing, the scheduler's order, the drawing order, the
// random source, touch delivery): then check the new behaviour is wanted and
// put the new value here.
constexpr std::uint64_t kPlaygroundHash = 0x46048836f49b11a0;

std::string describe(const scenes::RunResult& result) {
    std::ostringstream text;
    text << "hash 0x" << std::hex << result.hash << "; checkpoints";
    for (std::uint64_t value : result.checkpoints) text << " " << value;
    return text.str();
}

scenes::RunResult playOnce() {
    testing_support::SceneHarness harness;
    engine::SaveStore::open("");  // in memory: nothing outlives the run
    return scenes::runScript(scenes::playgroundScript());
}

TEST(Determinism, ThePlaygroundScriptHashesToItsFixedValue) {
    scenes::RunResult result = playOnce();
    EXPECT_EQ(result.hash, kPlaygroundHash) << describe(result);
}

TEST(Determinism, TwoRunsInOneProgramAgreeAtEveryCheckpoint) {
    // State left over from the first run (a cache, the random source, the
    // clock) would make the second part from it.
    scenes::RunResult first = playOnce();
    scenes::RunResult second = playOnce();
    EXPECT_EQ(first.checkpoints, second.checkpoints) << describe(first) << "\n" << describe(second);
}

TEST(Determinism, TheScriptReallyTouchesSchedulesAndSaves) {
    // A hash of a scene where nothing happens would be just as stable.
    testing_support::SceneHarness harness;
    engine::SaveStore::open("");
    scenes::runScript(scenes::playgroundScript());
    auto& store = engine::SaveStore::getInstance();
    EXPECT_EQ(store.getIntegerForKey(scenes::kPlaygroundTapsKey, 0), 5);     // three taps, two drags
    EXPECT_EQ(store.getIntegerForKey(scenes::kPlaygroundSparksKey, 0), 11);  // 5 s of frames, one per 0.43 s
    EXPECT_EQ(store.getIntegerForKey(scenes::kPlaygroundDropKey, -1), 30);   // the last tap's x
}

}  // namespace
