// Loads the forms and keeps the scores and the boost; makes no player unit yet.
#include "units/PlayerManager.h"

#include "app/GameUtil.h"
#include "app/SaveKeys.h"
#include "engine/io/SaveStore.h"
#include "stage/Pokauter.h"
#include "stage/StageManager.h"

namespace {

PlayerManager* instance = nullptr;

int readScore(const char* name) { return engine::SaveStore::getInstance().getIntegerForKey(SaveKeys::key(name), 0); }

void writeScore(const char* name, int value) {
    engine::SaveStore& store = engine::SaveStore::getInstance();
    store.setIntegerForKey(SaveKeys::key(name), value);
    store.flush();
}

void refreshAttrBar() {
    if (Pokauter* meter = StageManager::getInstance()->getPokauter()) meter->updateAttrBar();
}

}  // namespace

PlayerManager* PlayerManager::getInstance() {
    if (!instance) instance = new PlayerManager();
    return instance;
}

void PlayerManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool PlayerManager::init() { return loadAllModelData(); }

bool PlayerManager::loadAllModelData() {
    const engine::Json fileList = readJsonFromFile("json/Player/FileList.json");
    for (const engine::Json& name : fileList.array_items()) {
        if (!name.is_string()) continue;
        engine::Json model = readJsonFromFile("json/Player/" + name.string_value());
        modelMap.emplace(model["model_id"].int_value(), std::move(model));
    }
    modelIdList.clear();
    for (const auto& [id, model] : modelMap) modelIdList.push_back(id);
    return true;
}

engine::Json PlayerManager::getModelByArrayIndex(int index) const {
    if (index < 0 || size_t(index) >= modelIdList.size()) return {};
    return modelMap.at(modelIdList[size_t(index)]);
}

void PlayerManager::loadPlayer(int modelId) {
    if (!StageManager::getInstance()->getStageLayer()) return;
    playerModelId_ = modelMap.count(modelId) ? modelId : 1;
}

void PlayerManager::update(float dt) {
    if (boostTimeLeft > 0 && killValue(boostTimeLeft, 1, dt)) boostRate = 1.0f;
}

void PlayerManager::setVelBoost(float rate, float seconds) {
    boostRate = rate;
    boostTimeLeft = seconds;
}

int PlayerManager::getPlayerVelmira() const { return readScore(SaveKeys::VELMIRA); }
int PlayerManager::getPlayerAttrPure() const { return readScore(SaveKeys::ATTR_PURE); }
int PlayerManager::getPlayerAttrGyaru() const { return readScore(SaveKeys::ATTR_GYARU); }
int PlayerManager::getPlayerAttrSubcul() const { return readScore(SaveKeys::ATTR_SUBCUL); }

void PlayerManager::setPlayerVelmira(int value) {
    writeScore(SaveKeys::VELMIRA, value);
    StageManager::getInstance()->updateVelmiraLabel(value, true);
}

void PlayerManager::setPlayerAttrPure(int value) {
    writeScore(SaveKeys::ATTR_PURE, value);
    refreshAttrBar();
}

void PlayerManager::setPlayerAttrGyaru(int value) {
    writeScore(SaveKeys::ATTR_GYARU, value);
    refreshAttrBar();
}

void PlayerManager::setPlayerAttrSubcul(int value) {
    writeScore(SaveKeys::ATTR_SUBCUL, value);
    refreshAttrBar();
}

void PlayerManager::message(std::string, UnitBase*) {}

std::list<int> PlayerManager::getOpenList() { return {}; }
bool PlayerManager::isOpened(int) { return false; }
void PlayerManager::addOpenFlag(int) {}
