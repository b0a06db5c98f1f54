#include "stage/StageManager.h"

#include "app/GameApplication.h"
#include "app/GameUtil.h"
#include "app/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "stage/Pokauter.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

StageManager* instance = nullptr;

}  // namespace

StageManager* StageManager::getInstance() {
    if (!instance) instance = new StageManager();
    return instance;
}

void StageManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

StageManager::~StageManager() {
    if (stageLayer_ && stageLayer_->getParent()) stageLayer_->removeFromParent();
}

bool StageManager::init(const std::string& path) {
    engine::Json stage = readJsonFromFile(path);
    if (!stage.is_object()) return false;
    stageDescription_ = std::move(stage);
    if (stageLayer_ && stageLayer_->getParent()) stageLayer_->removeFromParent();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    stageLayer_ = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), visible.width, visible.height);
    clearCountDown_ = 0;
    pokauter_ = Pokauter::create(stageDescription_);
    if (pokauter_) stageLayer_->addChild(pokauter_, 10000);
    const float top = jsonFloat(stageDescription_, "movable_top", 0);
    const float base = top - 150;
    float height = top - (1334 - visible.height) * 0.5f - 150;
    if (height < 0) height = base;
    stageArea_ = engine::Rect(0, 150, visible.width, height);
    return true;
}

void StageManager::update(float dt) {
    if (feverTimeLeft_ > 0) killValue(feverTimeLeft_, 1, dt);
    if (clearCountDown_ > 0 && killValue(clearCountDown_, 1, dt)) clearCountDown_ = -1;
}

void StageManager::stageClear() {
    clearCountDown_ = 4.0f;
    GameApplication::setLastMobGenTime(0);
    EnemyManager::getInstance()->addDestroyAll();
    engine::SaveStore::getInstance().deleteValueForKey(SaveKeys::key(SaveKeys::STAGING_BOSS_JSON));
}

void StageManager::startFever() {
    if (!stageLayer_) return;
    feverTimeLeft_ = 15;
    PlayerManager::getInstance()->setVelBoost(2.0f, feverTimeLeft_);
}

void StageManager::updateVelmiraLabel(int value, bool animate) {
    if (!pokauter_ || !pokauter_->getCurrentCounter()) return;
    pokauter_->getCurrentCounter()->setValue(value, animate);
    if (value >= jsonInt(stageDescription_, "dest_power", 0)) pokauter_->stageClearReserve();
}
