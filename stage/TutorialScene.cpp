#include "stage/TutorialScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

bool TutorialScene::checkCurrentSceneClass() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<TutorialScene*>(child)) return true;
    }
    return false;
}
