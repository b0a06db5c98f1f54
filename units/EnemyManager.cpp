// Keeps the stage's mob settings; makes no units yet.
#include "units/EnemyManager.h"

#include "stage/StageManager.h"

namespace {
EnemyManager* instance = nullptr;
}

EnemyManager* EnemyManager::getInstance() {
    if (!instance) instance = new EnemyManager();
    return instance;
}

void EnemyManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool EnemyManager::init() {
    liveList.clear();
    destroyList.clear();
    const engine::Json& stage = StageManager::getInstance()->getStageJson();
    maxEnemy = engine::jsonInt(stage, "max_enemy", 6);
    genRate = engine::jsonFloat(stage, "gen_rate", 5);
    genTimer = genRate;
    enemyPool.clear();
    for (const engine::Json& id : stage["enemy"].array_items()) {
        if (id.is_number()) enemyPool.push_back(id.int_value());
    }
    return true;
}

bool EnemyManager::loadAllModelData() { return true; }

engine::Json EnemyManager::findModel(int modelId) const {
    const auto found = modelMap.find(modelId);
    return found == modelMap.end() ? engine::Json() : found->second;
}

engine::Json EnemyManager::getModelByArrayIndex(int index) const {
    if (index < 0 || size_t(index) >= modelIdList.size()) return {};
    return findModel(modelIdList[size_t(index)]);
}

UnitBase* EnemyManager::addNewEnemy(int) { return nullptr; }
void EnemyManager::addDestroyList(UnitBase*) {}
void EnemyManager::addDestroyAll() {}
void EnemyManager::destroyEnemy(UnitBase*) {}
void EnemyManager::update(float) {}
void EnemyManager::updateLastGenTime() {}
void EnemyManager::loadFromLastGenTime() {}
void EnemyManager::addStagingList(int) {}
void EnemyManager::removeStagingList(int) {}
void EnemyManager::loadStagingList() {}
void EnemyManager::loadBossFromJson() {}
void EnemyManager::saveBossJsonToUserDefault() {}
void EnemyManager::message(std::string, UnitBase*, UnitBase*) {}

std::list<int> EnemyManager::getOpenList() { return {}; }
bool EnemyManager::isOpened(int) { return false; }
void EnemyManager::addOpenFlag(int) {}
