/*
 * Chooses the launch scene: an installed maker wins over the title. An opening maker keeps its own
 * path string.
 */
#include "app/FirstScene.h"

#include "app/StartScene.h"
#include "scenario/TitleScene.h"

FirstSceneMaker FirstSceneMaker::opening(std::string path) {
    return {[path = std::move(path)] { return createStartScene(path); }};
}

engine::Scene* createFirstScene() {
    if (const auto& maker = UpwardCalls<FirstSceneMaker>::get().firstScene) return maker();
    return TitleScene::createScene();
}
