#include "scenario/StoryScene.h"

#include <climits>
#include <cstdlib>

#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Scene.h"
#include "scenario/ScriptManager.h"

StoryScene::StoryScene() : script_(std::make_unique<ScriptManager>()) {}

StoryScene::~StoryScene() = default;

engine::Scene* StoryScene::createScene(const std::string& path, bool replay) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    auto* layer = new StoryScene();
    if (!layer->init(path, replay)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

bool StoryScene::init(const std::string& path, bool replay) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    path_ = path;
    // Known before the first step runs: a replay must not write flags even
    // from its first step.
    script_->setReplay(replay);
    if (script_->init(path)) {
        addOpenFlag(script_->getModelId());
        addChild(script_->getRootLayer());
        script_->setActive(true);
    }
    scheduleUpdate();
    if (!replay) GameApplication::updateNowPlayJson(path);
    return true;
}

void StoryScene::update(float dt) { script_->update(dt); }

std::list<int> StoryScene::getOpenList() {
    const std::string list = engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(SaveKeys::STORY_OPENS), "");
    std::list<int> ids;
    for (const std::string& piece : stringParse(list, " ")) {
        if (piece.empty()) continue;
        // Leading digits, a piece without any reading as 0; clamped, since the
        // list is text anyone could have edited.
        const long value = std::strtol(piece.c_str(), nullptr, 10);
        ids.push_back(int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value));
    }
    return ids;
}

bool StoryScene::isOpened(int id) {
    for (int opened : getOpenList()) {
        if (opened == id) return true;
    }
    return false;
}

void StoryScene::addOpenFlag(int id) {
    if (isOpened(id)) return;
    engine::SaveStore& store = engine::SaveStore::getInstance();
    const std::string key = SaveKeys::key(SaveKeys::STORY_OPENS);
    store.setStringForKey(key, store.getStringForKey(key, "") + " " + std::to_string(id));
    store.flush();
}
