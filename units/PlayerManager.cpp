/*
 * Holds the player's current unit and turns game events into her actions and scores. A tap arrives
 * as a message and becomes a request to approach the mob; a hunted mob arrives as another, and its
 * model, looked up in EnemyManager, says what to add to the saved scores. The scores live in the
 * save store and not in members, so each gain reads the stored value, writes the new one and
 * refreshes the stage's display. The boost set by setVelBoost counts down in update.
 */
#include "units/PlayerManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/io/SaveStore.h"
#include "units/AiStateBase.h"
#include "units/EnemyManager.h"
#include "units/OpenList.h"
#include "units/PlayerAiState.h"
#include "units/StageView.h"
#include "units/UnitBase.h"
#include "units/UnitModelFiles.h"
#include "engine/base/SingletonRegistry.h"

using engine::Json;

namespace {

PlayerManager* instance = nullptr;

int readScore(const char* entry) {
    // A score never saved reads as 0.
    return engine::SaveStore::getInstance().getIntegerForKey(SaveKeys::key(entry), 0);
}

void writeScore(const char* entry, int value) {
    auto& store = engine::SaveStore::getInstance();
    store.setIntegerForKey(SaveKeys::key(entry), value);
    // Flushed on every write, so a gain does not wait for a later save.
    store.flush();
}

}  // namespace

PlayerManager* PlayerManager::getInstance() {
    if (!instance) {
        instance = new PlayerManager();
        engine::SingletonRegistry::add(&PlayerManager::destroyInstance);
    }
    return instance;
}

void PlayerManager::destroyInstance() {
    delete instance;
    instance = nullptr;
    PlayerAiState::resetSharedTimer();
}

void PlayerManager::unitFreed(UnitBase* unit) {
    // The comparison matters when forms change: an old unit freed after playerUnit points to its
    // successor must not clear the new pointer.
    if (instance && instance->playerUnit == unit) instance->playerUnit = nullptr;
}

bool PlayerManager::init() { return loadAllModelData(); }

bool PlayerManager::loadAllModelData() {
    loadUnitModels("Player", modelMap);
    modelIdList = modelIdsOf(modelMap);
    return true;
}

const Json& PlayerManager::getModelByArrayIndex(int index) const {
    static const Json none;
    if (index < 0 || size_t(index) >= modelIdList.size()) return none;
    // at throws for an unknown id, so modelIdList may hold only ids found in modelMap;
    // loadAllModelData therefore rebuilds it right after loading the map.
    return modelMap.at(modelIdList[size_t(index)]);
}

void PlayerManager::loadPlayer(int modelId) {
    engine::Node* layer = StageView::current().stageLayer();
    if (!layer) return;
    // An id without a model falls back to 1, and it is this id, not the requested one, that is
    // marked as opened. If 1 has no model either, playerUnit ends up null.
    const int id = modelMap.count(modelId) ? modelId : 1;
    addOpenFlag(id);
    const auto found = modelMap.find(id);
    playerUnit = found == modelMap.end() ? nullptr : UnitBase::create(found->second);
    if (!playerUnit) return;
    const engine::Rect& area = StageView::current().stageArea();
    playerUnit->setPosition(0.5f * area.size.width, 0.5f * area.size.height);
    layer->addChild(playerUnit, 1);
}

int PlayerManager::getPlayerUnitModelId() const { return playerUnit ? playerUnit->modelId : 0; }

void PlayerManager::update(float dt) {
    // The first test skips the countdown when no boost is running; when the time runs out the rate
    // returns to 1.
    if (boostTimeLeft > 0 && killValue(boostTimeLeft, 1, dt)) boostRate = 1.0f;
    if (playerUnit) playerUnit->update(dt);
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
    StageView::current().showVelmira(value, true);
}

void PlayerManager::setAttr(const char* entry, int value) {
    writeScore(entry, value);
    StageView::current().showAttributes();
}

void PlayerManager::setPlayerAttrPure(int value) { setAttr(SaveKeys::ATTR_PURE, value); }
void PlayerManager::setPlayerAttrGyaru(int value) { setAttr(SaveKeys::ATTR_GYARU, value); }
void PlayerManager::setPlayerAttrSubcul(int value) { setAttr(SaveKeys::ATTR_SUBCUL, value); }

void PlayerManager::message(std::string msg, UnitBase* unit) {
    // Without a player unit a hunt scores nothing, as the check covers both messages.
    if (!playerUnit || !unit) return;
    if (msg == "touch_up") {
        // Only a request: the AI may refuse it, for instance during the clear countdown, and the
        // tap is then lost.
        if (playerUnit->aiState) playerUnit->aiState->changeState(AI_APPROACH, unit);
        return;
    }
    if (msg != "hunt_mob") return;
    const Json& model = EnemyManager::getInstance()->findModel(unit->modelId);
    if (model["velmira"].is_number()) {
        const float points = float(model["velmira"].int_value());
        // Only the gain is multiplied, not the score so far. With 100 saved, 15 points and a rate
        // of 1.5, the sum is 122.5 and 122 is stored; a sum of -12.5 would become -12.
        const double gained = double(float(getPlayerVelmira()) + points * boostRate);
        // Toward zero; kept inside the int range so an absurd boost cannot overflow.
        const int next = int(std::clamp(std::trunc(gained), double(INT_MIN), double(INT_MAX)));
        setPlayerVelmira(next);
        StageView::current().showVelmira(next, true);
    }
    struct Attr {
        const char* member;
        int (PlayerManager::*get)() const;
        void (PlayerManager::*set)(int);
    };
    // Pairs each model member with its getter and setter so one loop serves all three. The boost
    // does not apply to these, and a member the model lacks leaves its score unwritten.
    static const Attr attrs[] = {{"attr_pure", &PlayerManager::getPlayerAttrPure, &PlayerManager::setPlayerAttrPure},
                                 {"attr_gyaru", &PlayerManager::getPlayerAttrGyaru, &PlayerManager::setPlayerAttrGyaru},
                                 {"attr_subcul", &PlayerManager::getPlayerAttrSubcul,
                                  &PlayerManager::setPlayerAttrSubcul}};
    for (const Attr& attr : attrs) {
        if (!model[attr.member].is_number()) continue;
        // Added as long long because two ints can overflow before the clamp: 2147483647 plus 5 is
        // held at 2147483647.
        const long long sum = (long long)model[attr.member].int_value() + (this->*attr.get)();
        (this->*attr.set)(int(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    }
}

std::list<int> PlayerManager::getOpenList() { return OpenList::read(SaveKeys::PLAYER_OPENS); }

bool PlayerManager::isOpened(int modelId) { return OpenList::contains(SaveKeys::PLAYER_OPENS, modelId); }

void PlayerManager::addOpenFlag(int modelId) { OpenList::add(SaveKeys::PLAYER_OPENS, modelId); }
