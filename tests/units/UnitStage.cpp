#include "tests/units/UnitStage.h"

#include <filesystem>
#include <fstream>

#include "app/SaveKeys.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "stage/StageManager.h"
#include "toolkit/SoundWrapper.h"
#include "units/BossBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace units_test {

using engine::Json;

Json::object baseStage() {
    return Json::object{{"movable_top", Json(1000)}, {"max_enemy", Json(6)}, {"gen_rate", Json(5)},
                        {"dest_power", Json(30000)}, {"attr", Json("share")}};
}

UnitStage::UnitStage(const std::string& resourceRoot)
    : harness_(std::make_unique<testing_support::Harness>(resourceRoot)) {
    SoundWrapper::resetForTesting();
}

UnitStage::~UnitStage() { tearDownManagers(); }

void UnitStage::tearDownManagers() {
    EnemyManager::destroyInstance();
    PlayerManager::destroyInstance();
    StageManager::destroyInstance();
}

void UnitStage::writeFile(const std::string& relative, const std::string& text) const {
    const std::filesystem::path target = harness_->writablePath() + relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << text;
}

void UnitStage::writeJson(const std::string& relative, const Json& value) const {
    writeFile(relative, value.dump());
}

void UnitStage::start(const Json::object& stage, int playerModel) {
    stageFile_ = "json/Stage/unit_test.json";
    writeJson(stageFile_, Json(stage));
    build(playerModel);
}

void UnitStage::startShipped(const std::string& stageFile) {
    stageFile_ = stageFile;
    build(0);
    const Json& description = StageManager::getInstance()->getStageDescription();
    PlayerManager::getInstance()->loadPlayer(jsonInt(description, "player_model", 1));
}

void UnitStage::startWithMobs(const std::string& staged, int playerModel) {
    setSaveString("staging_mobs", staged);
    start(baseStage(), playerModel);
}

void UnitStage::restart(int playerModel) {
    tearDownManagers();
    build(playerModel);
}

void UnitStage::build(int playerModel) {
    engine::Scene* scene = harness_->runEmptyScene();
    StageManager* stage = StageManager::getInstance();
    if (!stage->init(stageFile_)) return;
    scene->addChild(stage->getStageLayer());
    PlayerManager::getInstance()->init();
    EnemyManager::getInstance()->init();
    if (playerModel != 0) PlayerManager::getInstance()->loadPlayer(playerModel);
    engine::Node* driver = engine::Node::create();
    scene->addChild(driver);
    driver->schedule(
        [](float dt) {
            EnemyManager::getInstance()->update(dt);
            PlayerManager::getInstance()->update(dt);
            StageManager::getInstance()->update(dt);
        },
        "main_step");
}

UnitBase* UnitStage::player() const { return PlayerManager::getInstance()->playerUnit; }

std::vector<UnitBase*> UnitStage::live() const {
    const auto& list = EnemyManager::getInstance()->liveList;
    return {list.begin(), list.end()};
}

std::vector<int> UnitStage::liveIds() const {
    std::vector<int> ids;
    for (UnitBase* unit : live()) ids.push_back(unit->modelId);
    return ids;
}

EnemyBase* UnitStage::firstMob() const {
    for (UnitBase* unit : live()) {
        if (auto* mob = dynamic_cast<EnemyBase*>(unit)) return mob;
    }
    return nullptr;
}

BossBase* UnitStage::firstBoss() const {
    for (UnitBase* unit : live()) {
        if (auto* boss = dynamic_cast<BossBase*>(unit)) return boss;
    }
    return nullptr;
}

int UnitStage::saveInt(const std::string& name, int fallback) const {
    return engine::SaveStore::getInstance().getIntegerForKey(SaveKeys::key(name), fallback);
}

std::string UnitStage::saveString(const std::string& name, const std::string& fallback) const {
    return engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(name), fallback);
}

void UnitStage::setSaveInt(const std::string& name, int value) const {
    engine::SaveStore::getInstance().setIntegerForKey(SaveKeys::key(name), value);
}

void UnitStage::setSaveString(const std::string& name, const std::string& value) const {
    engine::SaveStore::getInstance().setStringForKey(SaveKeys::key(name), value);
}

void UnitStage::tapUnit(const UnitBase* unit) {
    const float height = unit->modelSprite ? unit->modelSprite->getContentSize().height : 0;
    harness_->tap(unit->getPosition() + engine::Vec2(0, height * 0.5f));
}

}  // namespace units_test
