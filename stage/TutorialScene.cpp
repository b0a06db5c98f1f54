// The tutorial stage without its talk and phases.
#include "stage/TutorialScene.h"

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "units/PlayerManager.h"

engine::Scene* TutorialScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (TutorialScene* layer = create()) scene->addChild(layer);
    return scene;
}

TutorialScene* TutorialScene::create() {
    auto* scene = new TutorialScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool TutorialScene::init() {
    startInit();
    return MainScene::init(kStagePath);
}

void TutorialScene::update(float dt) {
    phaseUpdate(dt);
    updateManagers(dt);
}

void TutorialScene::phaseUpdate(float) {}

void TutorialScene::showItemDlg() {}

void TutorialScene::startInit() {
    PlayerManager* player = PlayerManager::getInstance();
    player->setPlayerVelmira(0);
    player->setPlayerAttrGyaru(0);
    player->setPlayerAttrPure(0);
    player->setPlayerAttrSubcul(0);
}

void TutorialScene::skipInit() {
    PlayerManager* player = PlayerManager::getInstance();
    player->setPlayerVelmira(0);
    player->setPlayerAttrGyaru(10);
    player->setPlayerAttrPure(10);
    player->setPlayerAttrSubcul(10);
}

bool TutorialScene::checkCurrentSceneClass() {
    return dynamic_cast<TutorialScene*>(MainScene::getRunningMainScene()) != nullptr;
}
