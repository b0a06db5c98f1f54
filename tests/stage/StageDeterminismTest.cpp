// A shipped stage played by a script - seeded random source, fixed clock,
// fixed frame time, a tap on a mob found in the scene tree every second -
// must end in exactly the same picture and save in every build. One hash
// stands for what the scene draws and every save entry after the run; the
// checkpoints show from which second on two runs part.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/SaveDump.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/scenes/DrawStateHash.h"
#include "tests/support/game/StageFixture.h"
#include "units/EnemyBase.h"

namespace {

// Changes only when a rule the stage plays by changes on purpose (a mob's
// points, the spawning, the AI's timing, the boost, the drawing order, the
// random source): then check the new behaviour is wanted and put the new
// value here.
constexpr std::uint64_t kPureStageHash = 0x8b40f38c83bb50ab;

constexpr const char* kStage = "json/Stage/pure1.json";
constexpr long kSeed = 17;
constexpr int kSeconds = 40;
constexpr int kFramesPerSecond = 60;

struct StageRun {
    std::uint64_t hash = 0;
    std::vector<std::uint64_t> checkpoints;  // one per second: the tree alone
    int taps = 0;
};

std::string describe(const StageRun& run) {
    std::ostringstream text;
    text << "hash 0x" << std::hex << run.hash << std::dec << " after " << run.taps << " taps; checkpoints";
    for (std::uint64_t value : run.checkpoints) text << " " << value;
    return text.str();
}

class StageDeterminism : public StageFixture {
protected:
    // The first mob in drawing order that still takes a tap, or null.
    EnemyBase* firstMob() {
        for (EnemyBase* mob : harness.findAll<EnemyBase>()) {
            if (mob->isVisible() && mob->modelSprite) return mob;
        }
        return nullptr;
    }

    // The middle of the mob's picture, where a player aims.
    static engine::Vec2 onMob(const EnemyBase* mob) {
        const float height = mob->modelSprite->getContentSize().height;
        return mob->getPosition() + engine::Vec2(0, height * 0.5f);
    }

    StageRun play() {
        engine::Random::seed(kSeed);
        StageRun run;
        if (!runStage(kStage)) return run;
        for (int second = 0; second < kSeconds; ++second) {
            int frames = kFramesPerSecond;
            if (EnemyBase* mob = firstMob()) {
                harness.tap(onMob(mob));  // steps one frame of its own
                ++run.taps;
                --frames;
            }
            harness.stepFrames(frames);
            scenes::DrawStateHash checkpoint;
            checkpoint.addTree(harness.runningScene());
            run.checkpoints.push_back(checkpoint.value());
        }
        scenes::DrawStateHash whole;
        for (std::uint64_t value : run.checkpoints) whole.addInteger(static_cast<std::int64_t>(value));
        whole.addString(dumpSaveStore(store()));
        run.hash = whole.value();
        return run;
    }
};

TEST_F(StageDeterminism, TheScriptedPureStageHashesToItsFixedValue) {
    const StageRun run = play();
    EXPECT_EQ(run.hash, kPureStageHash) << describe(run) << "\nsave:\n" << dumpSaveStore(store());
}

TEST_F(StageDeterminism, TheScriptReallyHuntsMobsAndSavesTheirPoints) {
    // A run where the taps miss would hash just as stably.
    const StageRun run = play();
    EXPECT_GE(run.taps, 10) << describe(run);
    EXPECT_GT(savedInt("velmira"), 0);
    EXPECT_GT(savedInt("attr_pure"), 0);
}

}  // namespace
