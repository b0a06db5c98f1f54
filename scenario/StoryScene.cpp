// A white screen that plays no scenario yet.
#include "scenario/StoryScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

engine::Scene* StoryScene::createScene(const std::string& path, bool) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    auto* layer = new StoryScene();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!layer->initWithColor({255, 255, 255, 255}, visible.width, visible.height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->path_ = path;
    scene->addChild(layer);
    return scene;
}

std::list<int> StoryScene::getOpenList() { return {}; }
bool StoryScene::isOpened(int) { return false; }
void StoryScene::addOpenFlag(int) {}
