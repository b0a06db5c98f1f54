// How long the credits take to open with a long list of names: the layer is
// made from credit.json, added to a running scene and its first frame drawn
// on the headless software renderer at 750 x 1334. It prints the time with
// 10 names and with 100,000 beside it; a list laid out once per row added,
// or every row drawn whether shown or not, makes the second grow with the
// square of the names or with all of them.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backend/SdlBackend.h"
#include "backend/SdlRenderer.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "menus/CreditLayer.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

void writeCredits(const std::string& folder, int names) {
    std::filesystem::create_directories(folder + "json/Etc");
    std::ofstream out(folder + "json/Etc/credit.json");
    out << R"([{"title": "Thanks", "list": [)";
    for (int i = 0; i < names; ++i) out << (i ? "," : "") << "\"Name " << i << "\"";
    out << "]}]";
}

// Milliseconds from reading credit.json to the first frame shown.
double openCredits(int names) {
    engine::SingletonRegistry::destroyAll();
    engine::installSdlBackend();
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-bench-XXXXXX").string();
    const std::string writable = std::string(mkdtemp(pattern.data())) + "/";
    const std::string resources = std::string(VELMIRA_RESOURCES) + "/";
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(resources);
    files.setWritablePath(writable);
    files.setSearchPaths({writable, resources});
    writeCredits(writable, names);

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize({kWidth, kHeight});
    auto renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    director->setRenderer(renderer.get());
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);

    const auto start = std::chrono::steady_clock::now();
    CreditLayer* credits = CreditLayer::create();
    if (credits) scene->addChild(credits);
    director->mainLoop(1.0f / 60);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!credits) std::fprintf(stderr, "credits_open_bench: the credits did not open\n");

    engine::SingletonRegistry::destroyAll();
    renderer.reset();
    std::filesystem::remove_all(writable);
    return ms;
}

}  // namespace

int main() {
    openCredits(10);  // warms the font and the renderer
    const double few = openCredits(10);
    const double many = openCredits(100000);
    std::printf("credits open: 10 names %.1f ms, 100000 names %.1f ms (%.1f ms more)\n", few, many,
                many - few);
    return 0;
}
