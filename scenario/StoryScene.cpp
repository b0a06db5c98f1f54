#include "scenario/StoryScene.h"

#include <optional>
#include <utility>

#include "common/GameApplication.h"
#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "scenario/ScriptManager.h"
#include "toolkit/SoundWrapper.h"
#include "units/OpenList.h"

namespace {

// The music of the screen an album replay was pushed over; empty when none
// was pushed since the last one ended.
std::optional<std::string>& musicBeforeReplay() {
    static std::optional<std::string> music;
    return music;
}

}  // namespace

StoryScene::StoryScene() : script_(std::make_unique<ScriptManager>()) {}

StoryScene::~StoryScene() = default;

engine::Scene* StoryScene::createScene(const std::string& path, bool replay) {
    // Built by hand rather than through autoreleasedIfInit, which cannot
    // reach the protected destructor.
    auto* layer = new StoryScene();
    if (!layer->init(path, replay)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return engine::Scene::createHolding(layer);
}

bool StoryScene::pushReplay(const std::string& path) {
    // Taken before the scene is made: its first step may start its own music.
    std::string before = SoundWrapper::getCurrentBgmName();
    engine::Scene* replay = createScene(path, true);
    if (!replay) return false;
    musicBeforeReplay() = std::move(before);
    engine::Director::getInstance()->pushScene(replay);
    return true;
}

void StoryScene::endReplay() {
    if (std::optional<std::string> music = std::exchange(musicBeforeReplay(), std::nullopt)) {
        if (music->empty()) {
            SoundWrapper::stopBGM();
        } else {
            SoundWrapper::playBGM(*music, true);
        }
    }
    engine::Director::getInstance()->popScene();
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

std::list<int> StoryScene::getOpenList() { return OpenList::read(SaveKeys::STORY_OPENS); }

bool StoryScene::isOpened(int id) { return OpenList::contains(SaveKeys::STORY_OPENS, id); }

void StoryScene::addOpenFlag(int id) { OpenList::add(SaveKeys::STORY_OPENS, id); }

const engine::Node* StoryScene::keyTapTarget() const {
    const engine::Node* box = script_->getDialogBox();
    if (box && box->isVisible()) return box;
    return script_->getRootLayer();
}
