/*
 * Holds one replaceable maker function for the launch's first scene; the two setters fill or clear
 * it, and while it is empty the title screen is made.
 */
#include "app/FirstScene.h"

#include "app/StartScene.h"
#include "scenario/TitleScene.h"

namespace {

std::function<engine::Scene*()>& firstSceneMaker() {
    static std::function<engine::Scene*()> maker;
    return maker;
}

}  // namespace

engine::Scene* createFirstScene() {
    if (firstSceneMaker()) return firstSceneMaker()();
    return TitleScene::createScene();
}

void setFirstScenePath(std::string path) {
    if (path.empty()) {
        firstSceneMaker() = nullptr;
        return;
    }
    firstSceneMaker() = [path = std::move(path)] { return createStartScene(path); };
}

void setFirstSceneMaker(std::function<engine::Scene*()> maker) { firstSceneMaker() = std::move(maker); }
