// The busiest moment of play, the peak of a fever: 16 mobs walking with talk
// bubbles, the heroine's barrage in flight, five new fever sparkles a frame
// (as the stage makes them: one star turned once and shown upright, each
// holder gone with its sparkle), beside the sparkles as they once were
// (turned on every draw, with the ~4,500 empty holders a long fever left
// behind), over the pure stages' background under the fever's dark veil.
// One frame is the units' and stage steps plus drawing on the
// headless software renderer at 750 x 1334. It prints the
// frame's share of a 16.7 ms frame, the update alone beside it, and the
// frame without each of the parts, so the part that dominates shows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "backend/SdlBackend.h"
#include "backend/SdlRenderer.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "stage/StageManager.h"
#include "toolkit/EffectTemplete.h"
#include "units/AiStateBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerAiState.h"
#include "units/PlayerManager.h"

namespace {

// Each run builds a FeverPeak, which puts the stage, the mobs and the heroine into a temporary
// data folder, and then times its frames. A step scheduled on a driver node calls keepBusy before
// the managers update, so the load is topped up at the start of every step. Parts says which
// pieces of that load exist. The shared cases table carries the flags in and the mean times out to
// main, which prints them once the benchmarks have finished.
constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kMobs = 16;
constexpr int kLeftoverHolders = 4500;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A sparkle as the stage once made it, to show what the upright copy and the
// holder's own removal gain: the star sprite turned 45 degrees on every
// draw, and its holder left on the stage, empty, once the sparkle is spent.
engine::Node* sparkleAsBefore() {
    engine::Node* holder = engine::Node::create();
    engine::Sprite* shine =
        engine::Sprite::create(std::string(EffectTemplete::kEffectFolder) + "particle_x.png");
    if (!shine) return holder;
    holder->addChild(shine);
    const auto channel = [] { return uint8_t(engine::Random::randomInt(190, 255)); };
    shine->setColor(engine::Color3B(channel(), channel(), channel()));
    shine->setOpacity(0);
    shine->setRotation(45);
    shine->setScale(0);
    shine->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::EaseInOut::create(engine::ScaleTo::create(0.25f, 2.3f), 2),
                               engine::EaseInOut::create(engine::FadeTo::create(0.25f, 180), 2)}),
        engine::Spawn::create({engine::EaseInOut::create(engine::ScaleTo::create(0.25f, 0), 2),
                               engine::EaseInOut::create(engine::FadeOut::create(0.25f), 2)}),
        engine::RemoveSelf::create(),
    }));
    return holder;
}

// The fever's five sparkles of one frame, in the screen's four bands.
void sparkle(engine::Node* layer, bool asBefore) {
    for (int i = 0; i < 5; ++i) {
        const int band = engine::Random::randomInt(0, 3);
        const float x = band == 1   ? float(engine::Random::randomReal(0, 0.2 * kWidth))
                        : band == 2 ? float(engine::Random::randomReal(0.8 * kWidth, kWidth))
                                    : float(engine::Random::randomReal(0, kWidth));
        const float y = band == 0   ? float(engine::Random::randomReal(0.7 * kHeight, kHeight))
                        : band == 3 ? float(engine::Random::randomReal(0, 0.3 * kHeight))
                                    : float(engine::Random::randomReal(0, kHeight));
        if (engine::Node* shine = asBefore ? sparkleAsBefore() : EffectTemplete::fever_shine()) {
            shine->setPosition(x, y);
            layer->addChild(shine, 8000);
        }
    }
}

// Which parts of the peak a run has.
struct Parts {
    bool draw = true;
    bool bubbles = true;
    bool sparkles = true;
    // Sparkles as they once were, turned on every draw and leaving their
    // holders: the ~4,500 a long fever left are on the stage from the start.
    bool sparklesAsBefore = false;
    bool barrage = true;
    // The stage's background picture under the fever's dark veil, as the
    // pure stages show it.
    bool background = true;
};

// Keeps the peak going: 16 mobs, each walking and talking, and the heroine
// firing her barrage whenever she stands.
void keepBusy(engine::Node* layer, const Parts& parts) {
    EnemyManager* enemies = EnemyManager::getInstance();
    while (enemies->liveList.size() < kMobs) enemies->addNewEnemy(101 + int(enemies->liveList.size() % 10));
    UnitBase* target = nullptr;
    for (UnitBase* unit : enemies->liveList) {
        auto* mob = static_cast<EnemyBase*>(unit);
        if (mob->aiState->nowState == AI_STOP) {
            engine::Node* point = engine::Node::create();
            point->setPosition(UnitBase::randomPointInStageArea());
            mob->aiState->changeState(AI_WALK, point);
        }
        if (parts.bubbles && !mob->talkBox) mob->showTalkBox("ふわふわ〜");
        if (!target && mob->aiState->nowState == AI_WALK) target = mob;
    }
    UnitBase* heroine = PlayerManager::getInstance()->playerUnit;
    if (parts.barrage && heroine && target && heroine->aiState->nowState == AI_STOP) {
        heroine->aiState->changeState(AI_APPROACH, target);
        static_cast<PlayerAiState*>(heroine->aiState)->moveCallback();
    }
    if (parts.sparkles) sparkle(layer, parts.sparklesAsBefore);
}

class FeverPeak {
public:
    explicit FeverPeak(Parts parts) : parts_(parts) {
        engine::SingletonRegistry::destroyAll();
        engine::installSdlBackend();
        std::string pattern = (std::filesystem::temp_directory_path() / "velmira-bench-XXXXXX").string();
        writable_ = std::string(mkdtemp(pattern.data())) + "/";
        const std::string resources = std::string(VELMIRA_RESOURCES) + "/";
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(resources);
        files.setWritablePath(writable_);
        files.setSearchPaths({writable_, resources});
        engine::SaveStore::open(writable_);
        std::filesystem::create_directories(writable_ + "json/Stage");
        std::ofstream(writable_ + "json/Stage/fever.json")
            << R"({"movable_top":1000,"max_enemy":16,"gen_rate":5,"dest_power":999999,"enemy":[101,102,103])"
            << (parts_.background ? R"(,"bg_sprite":"res/Stage/BG/bg_pure.jpeg"})" : "}");
        engine::Random::seed(7);

        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({kWidth, kHeight});
        if (parts_.draw) {
            renderer_ = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
            director->setRenderer(renderer_.get());
        }
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        StageManager::getInstance()->init("json/Stage/fever.json");
        layer_ = StageManager::getInstance()->getStageLayer();
        scene->addChild(layer_);
        // The veil a fever lays over the background (the stage's own fever
        // would add its sparkles to the ones this bench makes).
        if (engine::Node* background = layer_->getChildByTag(StageManager::kBackgroundTag)) {
            background->addChild(engine::LayerColor::create({0, 0, 0, 200}, kWidth, kHeight * 2), 0,
                                 StageManager::kFeverDarkTag);
        }
        PlayerManager::getInstance()->init();
        EnemyManager::getInstance()->init();
        PlayerManager::getInstance()->loadPlayer(16);
        engine::Node* driver = engine::Node::create();
        scene->addChild(driver);
        driver->schedule(
            [this](float dt) {
                keepBusy(layer_, parts_);
                EnemyManager::getInstance()->update(dt);
                PlayerManager::getInstance()->update(dt);
                StageManager::getInstance()->update(dt);
            },
            "main_step");
        // What fifteen seconds of fever left behind when holders stayed.
        if (parts_.sparklesAsBefore) {
            for (int i = 0; i < kLeftoverHolders / 5; ++i) sparkle(layer_, true);
        }
        for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);
    }
    ~FeverPeak() {
        engine::SingletonRegistry::destroyAll();
        renderer_.reset();
        std::filesystem::remove_all(writable_);
    }
    void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

private:
    Parts parts_;
    std::string writable_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::Node* layer_ = nullptr;
};

struct Case {
    const char* name;
    Parts parts;
    double msPerFrame = 0;
};

Case cases[] = {
    {"update + draw", {}},
    {"update alone", {.draw = false}},
    {"without bubbles", {.bubbles = false}},
    {"without new sparkles", {.sparkles = false}},
    {"sparkles as before", {.sparklesAsBefore = true}},
    {"without the barrage", {.barrage = false}},
    {"without the background", {.background = false}},
};

void BM_FeverPeak(benchmark::State& state) {
    Case& run = cases[state.range(0)];
    state.SetLabel(run.name);
    FeverPeak peak(run.parts);
    double totalMs = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak.frame();
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    run.msPerFrame = frames ? totalMs / double(frames) : 0;
    state.counters["share_of_frame_pct"] = 100.0 * run.msPerFrame / kFrameBudgetMs;
}

}  // namespace

BENCHMARK(BM_FeverPeak)
    ->DenseRange(0, int(std::size(cases)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Case& run : cases) {
        // A case left out by a benchmark filter still has 0 here and is not printed.
        if (run.msPerFrame > 0)
            std::printf("fever peak, %-26s %6.2f ms per frame = %5.1f %% of a %.1f ms frame\n", run.name,
                        run.msPerFrame, 100.0 * run.msPerFrame / kFrameBudgetMs, kFrameBudgetMs);
    }
    return 0;
}
