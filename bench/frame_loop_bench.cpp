// Per-frame cost of the engine runtime with a large idle tree: about 5,000
// empty nodes (what a long fever leaves on the stage) and 200 running
// actions, no renderer attached. The reported time is one frame.
#include <benchmark/benchmark.h>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

void buildStage(engine::Scene* scene, int idleNodes, int movingNodes) {
    engine::Node* stage = engine::Node::create();
    scene->addChild(stage);
    for (int i = 0; i < idleNodes; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(float(i % 750), float(i % 1334));
        stage->addChild(node, i % 13);
    }
    for (int i = 0; i < movingNodes; ++i) {
        engine::Node* node = engine::Node::create();
        stage->addChild(node);
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, {10, 0}), engine::MoveBy::create(0.5f, {-10, 0})})));
    }
}

void BM_FrameWithIdleTree(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    buildStage(scene, int(state.range(0)), int(state.range(1)));
    director->mainLoop(1 / 60.0f);
    for (auto _ : state) director->mainLoop(1 / 60.0f);
    engine::SingletonRegistry::destroyAll();
}

}  // namespace

BENCHMARK(BM_FrameWithIdleTree)->Args({5000, 200})->Args({1000, 50})->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
