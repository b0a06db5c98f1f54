// Per-frame cost of the engine runtime, no renderer attached; the reported
// time is one frame.
//   BM_FrameWithIdleTree: a large idle tree - about 5,000 empty nodes (what a
//     long fever leaves on the stage) and 200 running actions.
//   BM_PlaygroundFrame: the determinism test's scripted playground (eased
//     actions, schedules, spawns, an animation, touches), its script played
//     over and over.
#include <benchmark/benchmark.h>

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Scene.h"
#include "tests/scenes/IdleTree.h"
#include "tests/scenes/Playground.h"

namespace {

void BM_FrameWithIdleTree(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    scenes::buildIdleTree(scene, int(state.range(0)), int(state.range(1)));
    director->mainLoop(1 / 60.0f);
    for (auto _ : state) director->mainLoop(1 / 60.0f);
    engine::SingletonRegistry::destroyAll();
}

void BM_PlaygroundFrame(benchmark::State& state) {
    engine::SaveStore::open("");
    scenes::ScriptPlayer player(scenes::playgroundScript());
    for (auto _ : state) {
        player.step();
        if (player.finished()) player.restart();  // the script's touches again, on the same scene
    }
    engine::SingletonRegistry::destroyAll();
}

}  // namespace

BENCHMARK(BM_FrameWithIdleTree)->Args({5000, 200})->Args({1000, 50})->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PlaygroundFrame)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
