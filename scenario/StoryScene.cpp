// A white screen that plays no scenario yet; the opened-story list is the
// saved one.
#include "scenario/StoryScene.h"

#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "units/OpenList.h"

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

std::list<int> StoryScene::getOpenList() { return OpenList::read(SaveKeys::STORY_OPENS); }
bool StoryScene::isOpened(int id) { return OpenList::contains(SaveKeys::STORY_OPENS, id); }
void StoryScene::addOpenFlag(int id) { OpenList::add(SaveKeys::STORY_OPENS, id); }
