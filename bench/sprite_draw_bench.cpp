// Drawing N sprites per frame through the engine, beside the same quads
// drawn by the two bare SDL loops (one copy call per sprite; one batched
// geometry call), on the headless software renderer at 750 x 1334. At the
// end it prints, per case, the engine's time over the faster bare loop.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "backend/SdlRenderer.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// The director's frame, the off-screen renderer, the range of placements and the bare loops' flip
// of y all use this size, so the three ways of drawing cover the same area.
constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kSpriteSize = 32;

struct Placement {
    float x, y, degrees;
};

// The seed is fixed, so equal arguments give an equal list and the three cases of one size and
// kind draw the same quads. Centres stay 20 units inside the edges: an upright sprite, reaching 16
// from its centre, lies whole on the screen, while a rotated one, whose corners reach about 22.6,
// can cross an edge slightly.
std::vector<Placement> placements(int count, bool rotated) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(20, kWidth - 20), y(20, kHeight - 20), angle(0, 360);
    std::vector<Placement> out;
    // Braces evaluate left to right, which fixes the order of the random draws. The upright list
    // draws no angle, so it differs from the rotated list from the second sprite on.
    for (int i = 0; i < count; ++i) out.push_back({x(random), y(random), rotated ? angle(random) : 0});
    return out;
}

// One engine scene of N sprites sharing a texture, drawn into an off-screen renderer.
struct Fixture {
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Texture2D* texture = nullptr;
    std::vector<Placement> quads;

    // The registry is emptied first so that no singleton of the previous case carries its scene
    // into this one. The director needs its renderer before the mainLoop call at the end.
    Fixture(int count, bool rotated) {
        engine::SingletonRegistry::destroyAll();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({kWidth, kHeight});
        renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
        director->setRenderer(renderer.get());
        engine::Image image(kSpriteSize, kSpriteSize, {255, 200, 40, 255});
        for (int i = 0; i < kSpriteSize; ++i) image.set(i, i, {0, 0, 0, 255});
        texture = engine::Texture2D::createWithImage(image);
        // The fixture's own reference, given back in the destructor, after the singletons and the
        // scene they ran are gone.
        texture->retain();
        engine::Scene* scene = engine::Scene::create();
        quads = placements(count, rotated);
        for (const Placement& p : quads) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
            sprite->setPosition(p.x, p.y);
            sprite->setRotation(p.degrees);
            scene->addChild(sprite);
        }
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);  // runs the scene and uploads the texture
    }
    // The order matters: the singletons go while the renderer handed to the director still exists,
    // then the texture reference, and the renderer last, because destroying an SDL renderer also
    // frees the textures made with it.
    ~Fixture() {
        engine::SingletonRegistry::destroyAll();
        texture->release();
        renderer.reset();
    }
    [[nodiscard]] SDL_Renderer* sdl() const { return static_cast<SDL_Renderer*>(renderer->sdlRenderer()); }
    // Set once the constructor's mainLoop has uploaded the texture. The bare loops therefore draw
    // from the very device texture the engine uses.
    [[nodiscard]] SDL_Texture* device() const {
        return static_cast<SDL_Texture*>(texture->getBackendHandle());
    }
};

// Called inside the timed loops, so both bare cases pay for a clear in each frame.
void clear(SDL_Renderer* r) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

// The fixture is built outside the loop, so drawScene alone is timed. Items are sprites: 10
// iterations at N=100 count as 1000.
void engineSprites(benchmark::State& state, bool rotated) {
    Fixture fixture(int(state.range(0)), rotated);
    for (auto _ : state) engine::Director::getInstance()->drawScene();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Target rectangles are worked out before timing starts, which leaves the clear, the copies and
// the flush as the measured work.
void bareCopies(benchmark::State& state, bool rotated) {
    Fixture fixture(int(state.range(0)), rotated);
    SDL_Renderer* r = fixture.sdl();
    SDL_Texture* t = fixture.device();
    SDL_Rect src{0, 0, kSpriteSize, kSpriteSize};
    std::vector<SDL_FRect> dst;
    for (const Placement& p : fixture.quads) {
        // The engine's y runs up from the bottom and SDL's runs down from the top, and SDL wants
        // the top left corner, not the centre. A sprite at (100, 1234) gets x = 100 - 16 = 84 and
        // y = 1334 - 1234 - 16 = 84.
        dst.push_back(
            {p.x - kSpriteSize / 2.0f, float(kHeight) - p.y - kSpriteSize / 2.0f, kSpriteSize, kSpriteSize});
    }
    for (auto _ : state) {
        clear(r);
        for (size_t i = 0; i < dst.size(); ++i) {
            if (rotated) {
                // With a null centre SDL turns the rectangle about its middle, clockwise in
                // degrees.
                SDL_RenderCopyExF(r, t, &src, &dst[i], fixture.quads[i].degrees, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(r, t, &src, &dst[i]);
            }
        }
        // SDL may queue draw commands, so the flush makes each iteration carry out its own drawing
        // within its measured time.
        SDL_RenderFlush(r);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void bareGeometry(benchmark::State& state, bool rotated) {
    Fixture fixture(int(state.range(0)), rotated);
    SDL_Renderer* r = fixture.sdl();
    SDL_Texture* t = fixture.device();
    std::vector<SDL_Vertex> vertices;
    SDL_Color white{255, 255, 255, 255};
    for (const Placement& p : fixture.quads) {
        float radians = p.degrees * float(std::numbers::pi) / 180;
        float c = std::cos(radians), s = std::sin(radians), h = kSpriteSize / 2.0f;
        // Turns a corner's offset about the sprite's centre in SDL's y-down space, where this
        // matrix turns clockwise. At 90 degrees c is 0 and s is 1, so the top left offset (-16,
        // -16) becomes (16, -16), the top right.
        auto at = [&](float dx, float dy, float u, float v) {
            return SDL_Vertex{{p.x + dx * c - dy * s, float(kHeight) - p.y + dx * s + dy * c}, white, {u, v}};
        };
        SDL_Vertex tl = at(-h, -h, 0, 0), tr = at(h, -h, 1, 0), bl = at(-h, h, 0, 1), br = at(h, h, 1, 1);
        // No index list is passed below, so each quad is spelled out as two triangles that repeat
        // tl and br: six vertices a sprite, 30000 for N=5000.
        vertices.insert(vertices.end(), {tl, bl, br, tl, br, tr});
    }
    for (auto _ : state) {
        clear(r);
        SDL_RenderGeometry(r, t, vertices.data(), int(vertices.size()), nullptr, 0);
        SDL_RenderFlush(r);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EngineUpright(benchmark::State& s) {
    engineSprites(s, false);
}
void BM_EngineRotated(benchmark::State& s) {
    engineSprites(s, true);
}
void BM_BareCopiesUpright(benchmark::State& s) {
    bareCopies(s, false);
}
void BM_BareCopiesRotated(benchmark::State& s) {
    bareCopies(s, true);
}
void BM_BareGeometryUpright(benchmark::State& s) {
    bareGeometry(s, false);
}
void BM_BareGeometryRotated(benchmark::State& s) {
    bareGeometry(s, true);
}

// printRatios looks results up by these function names and sizes, as in "BM_EngineUpright/100",
// and labels them as microseconds. A changed name, size or unit must be changed there too.
BENCHMARK(BM_EngineUpright)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCopiesUpright)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGeometryUpright)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRotated)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCopiesRotated)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGeometryRotated)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // A later run of the same name replaces the earlier one, so with repetitions the last time
        // is kept.
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void printRatios() const {
        std::printf("\nengine time / faster bare SDL loop (same run):\n");
        for (const char* kind : {"Upright", "Rotated"}) {
            for (int n : {100, 1000, 5000}) {
                std::string suffix = std::string(kind) + "/" + std::to_string(n);
                auto get = [&](const std::string& name) {
                    auto found = times_.find("BM_" + name + suffix);
                    // Zero marks a case that did not run, for example one left out by a command
                    // line filter. The check below then skips the whole line, since a ratio needs
                    // all three times.
                    return found == times_.end() ? 0.0 : found->second;
                };
                double engineTime = get("Engine");
                double copies = get("BareCopies");
                double geometry = get("BareGeometry");
                double best = std::min(copies, geometry);
                if (engineTime <= 0 || best <= 0) continue;
                // Engine 600 us, copies 500 us and geometry 400 us print a ratio of 600 / 400 =
                // 1.50.
                std::printf("  %-8s N=%-5d ratio %.2f  (engine %.0f us, copies %.0f us, geometry %.0f us)\n",
                            kind, n, engineTime / best, engineTime, copies, geometry);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
