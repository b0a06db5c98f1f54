/*
 * Puts the heroine's form on the stage, steps it each frame and turns mob messages into an
 * approach or into points. The path of a hunt runs from message through the mob's model in
 * EnemyManager to addHunt, which writes the save store and then tells the current stage's meter.
 * Scores are read back from the store on each query, so a write has to come before whatever shows
 * it. playerUnit is a plain pointer, kept valid by unitFreed.
 */
#include "units/PlayerManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/GameLanguage.h"
#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/io/SaveStore.h"
#include "units/AiStateBase.h"
#include "units/EnemyManager.h"
#include "units/OpenList.h"
#include "units/PlayerAiState.h"
#include "units/StageView.h"
#include "units/UnitBase.h"
#include "units/UnitModelFiles.h"

using engine::Json;

namespace {

PlayerManager* instance = nullptr;
// Models hold the texts of one language: a change reads them again.
LanguageListenerId languageListener = 0;

int readScore(const char* entry) {
    return engine::SaveStore::getInstance().getIntegerForKey(SaveKeys::key(entry), 0);
}

// Adds without overflowing: an absurd model saturates at the int range.
int saturatedSum(long long a, long long b) {
    // The sum is made in long long: 2147483647 + 5 comes back as 2147483647 instead of wrapping.
    return int(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

}  // namespace

PlayerManager* PlayerManager::getInstance() {
    if (!instance) {
        instance = new PlayerManager();
        engine::SingletonRegistry::add(&PlayerManager::destroyInstance);
        languageListener = addLanguageListener([](GameLanguage) {
            if (instance) {
                // Clearing destroys the map's values, so a reference obtained from
                // getModelByArrayIndex must not be held across a language change.
                instance->modelMap.clear();
                instance->loadAllModelData();
            }
        });
    }
    return instance;
}

void PlayerManager::destroyInstance() {
    removeLanguageListener(languageListener);
    delete instance;
    instance = nullptr;
    PlayerAiState::resetSharedTimer();
}

void PlayerManager::unitFreed(UnitBase* unit) {
    // Compared first, because a former form may be freed after loadPlayer has stored a new one,
    // which must not be forgotten.
    if (instance && instance->playerUnit == unit) instance->playerUnit = nullptr;
}

bool PlayerManager::init() {
    return loadAllModelData();
}

bool PlayerManager::loadAllModelData() {
    loadUnitModels("Player", modelMap);
    // Rebuilt together with the map: getModelByArrayIndex uses at(), which throws for a listed id
    // that the map lacks.
    modelIdList = modelIdsOf(modelMap);
    return true;
}

const Json& PlayerManager::getModelByArrayIndex(int index) const {
    static const Json none;
    if (index < 0 || size_t(index) >= modelIdList.size()) return none;
    return modelMap.at(modelIdList[size_t(index)]);
}

void PlayerManager::loadPlayer(int modelId) {
    engine::Node* layer = StageView::current().stageLayer();
    if (!layer) return;
    const int id = modelMap.count(modelId) ? modelId : 1;
    // Marked before the unit is made, so the mark stands even when no unit results.
    addOpenFlag(id);
    const auto found = modelMap.find(id);
    playerUnit = found == modelMap.end() ? nullptr : UnitBase::create(found->second);
    if (!playerUnit) return;
    const engine::Rect& area = StageView::current().stageArea();
    playerUnit->setPosition(0.5f * area.size.width, 0.5f * area.size.height);
    layer->addChild(playerUnit, 1);
}

int PlayerManager::getPlayerUnitModelId() const {
    return playerUnit ? playerUnit->modelId : 0;
}

void PlayerManager::update(float dt) {
    if (boostTimeLeft > 0 && killValue(boostTimeLeft, 1, dt)) boostRate = 1.0f;
    if (playerUnit) playerUnit->update(dt);
}

// Replaces a running boost instead of adding to it: rate 2 for 10 seconds, then 3 for 5, leaves 3
// for 5. seconds must be above 0, since update puts the rate back to 1 only when a positive time
// runs out.
void PlayerManager::setVelBoost(float rate, float seconds) {
    boostRate = rate;
    boostTimeLeft = seconds;
}

PlayerScores PlayerManager::getPlayerScores() const {
    // The order must match the members of PlayerScores; all four are ints, so the compiler would
    // not notice a swap.
    return {getPlayerVelmira(), getPlayerAttrPure(), getPlayerAttrGyaru(), getPlayerAttrSubcul()};
}

int PlayerManager::getPlayerVelmira() const {
    return readScore(SaveKeys::VELMIRA);
}
int PlayerManager::getPlayerAttrPure() const {
    return readScore(SaveKeys::ATTR_PURE);
}
int PlayerManager::getPlayerAttrGyaru() const {
    return readScore(SaveKeys::ATTR_GYARU);
}
int PlayerManager::getPlayerAttrSubcul() const {
    return readScore(SaveKeys::ATTR_SUBCUL);
}

void PlayerManager::setScore(const char* entry, int value) {
    auto& store = engine::SaveStore::getInstance();
    store.setIntegerForKey(SaveKeys::key(entry), value);
    store.flush();
    // getPlayerScores reads the store again, so the new value must already be set here.
    StageView::current().showScores(getPlayerScores(), true);
}

void PlayerManager::setPlayerVelmira(int value) {
    setScore(SaveKeys::VELMIRA, value);
}
void PlayerManager::setPlayerAttrPure(int value) {
    setScore(SaveKeys::ATTR_PURE, value);
}
void PlayerManager::setPlayerAttrGyaru(int value) {
    setScore(SaveKeys::ATTR_GYARU, value);
}
void PlayerManager::setPlayerAttrSubcul(int value) {
    setScore(SaveKeys::ATTR_SUBCUL, value);
}

void PlayerManager::addHunt(const Json& model) {
    PlayerScores scores = getPlayerScores();
    auto& store = engine::SaveStore::getInstance();
    bool changed = false;
    {
        engine::SaveStore::Transaction group(store);
        if (model["velmira"].is_number()) {
            const float points = float(model["velmira"].int_value());
            // Only this score takes the boost: 100 held, 15 from the model and a rate of 1.5 give
            // 122.5, stored as 122.
            const double gained = double(float(scores.velmira) + points * boostRate);
            // Toward zero; kept inside the int range so an absurd boost cannot overflow.
            scores.velmira = int(std::clamp(std::trunc(gained), double(INT_MIN), double(INT_MAX)));
            store.setIntegerForKey(SaveKeys::key(SaveKeys::VELMIRA), scores.velmira);
            changed = true;
        }
        struct Attribute {
            const char* member;  // of the mob's model
            const char* entry;   // of the save
            int* score;
        };
        // The pointers lead into the local scores, so the sums made in the loop are what
        // showScores gets at the end, without another read.
        const Attribute attributes[] = {{"attr_pure", SaveKeys::ATTR_PURE, &scores.pure},
                                        {"attr_gyaru", SaveKeys::ATTR_GYARU, &scores.gyaru},
                                        {"attr_subcul", SaveKeys::ATTR_SUBCUL, &scores.subcul}};
        for (const Attribute& attribute : attributes) {
            // A model without this number leaves the attribute as it was, and its entry is not
            // written.
            if (!model[attribute.member].is_number()) continue;
            *attribute.score = saturatedSum(model[attribute.member].int_value(), *attribute.score);
            store.setIntegerForKey(SaveKeys::key(attribute.entry), *attribute.score);
            changed = true;
        }
        group.commit();
    }
    // A null model, as findModel gives for an unknown id, ends here with no flush and no call to
    // the meter.
    if (!changed) return;
    store.flush();
    StageView::current().showScores(scores, true);
}

void PlayerManager::message(std::string msg, UnitBase* unit) {
    if (!playerUnit || !unit) return;
    if (msg == "touch_up") {
        // The change may be refused, for instance during the clear countdown; the touch is then
        // dropped, not kept for later.
        if (playerUnit->aiState) playerUnit->aiState->changeState(AI_APPROACH, unit);
        return;
    }
    if (msg != "hunt_mob") return;
    addHunt(EnemyManager::getInstance()->findModel(unit->modelId));
}

std::list<int> PlayerManager::getOpenList() {
    return OpenList::read(SaveKeys::PLAYER_OPENS);
}

bool PlayerManager::isOpened(int modelId) {
    return OpenList::contains(SaveKeys::PLAYER_OPENS, modelId);
}

void PlayerManager::addOpenFlag(int modelId) {
    OpenList::add(SaveKeys::PLAYER_OPENS, modelId);
}
