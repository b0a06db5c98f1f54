#include "app/FirstScene.h"

#include "app/StartScene.h"
#include "scenario/TitleScene.h"

namespace {

std::string& firstScenePath() {
    static std::string path;
    return path;
}

}  // namespace

engine::Scene* createFirstScene() {
    if (!firstScenePath().empty()) return createStartScene(firstScenePath());
    return TitleScene::createScene();
}

void setFirstScenePath(std::string path) { firstScenePath() = std::move(path); }
