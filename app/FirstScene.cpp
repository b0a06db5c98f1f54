#include "app/FirstScene.h"

#include "app/StandInTitleScene.h"
#include "app/StartScene.h"

namespace {

std::string& firstScenePath() {
    static std::string path;
    return path;
}

}  // namespace

engine::Scene* createFirstScene() {
    if (!firstScenePath().empty()) return createStartScene(firstScenePath());
    return StandInTitleScene::create();
}

void setFirstScenePath(std::string path) { firstScenePath() = std::move(path); }
