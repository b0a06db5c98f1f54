/*
 * Fills the stage with enemies over time, steps them, passes attacks on to them and stores enough
 * to rebuild the stage after a restart. The stage layer holds the units, while liveList and
 * destroyList keep plain pointers that unitFreed takes out. Removals are queued and carried out
 * after the stepping loop. Ordinary mobs are stored as a string of model ids, bosses as JSON
 * records with points and lives. getInstance only creates the manager; init must follow to load
 * models and units.
 */
#include "units/EnemyManager.h"

#include <algorithm>
#include <cmath>

#include "bridge/NativeBridge.h"
#include "common/GameApplication.h"
#include "common/GameLanguage.h"
#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "units/AiStateBase.h"
#include "units/BossBase.h"
#include "units/EnemyAiState.h"
#include "units/OpenList.h"
#include "units/StageView.h"
#include "units/UnitBase.h"
#include "units/UnitModelFiles.h"

using engine::Json;

namespace {

EnemyManager* instance = nullptr;
// Models hold the texts of one language: a change reads them again.
LanguageListenerId languageListener = 0;

const Json& nullJson() {
    static const Json value;
    return value;
}

}  // namespace

EnemyManager* EnemyManager::getInstance() {
    if (!instance) {
        instance = new EnemyManager();
        engine::SingletonRegistry::add(&EnemyManager::destroyInstance);
        languageListener = addLanguageListener([](GameLanguage) {
            if (instance) {
                instance->modelMap.clear();
                instance->loadAllModelData();
            }
        });
    }
    return instance;
}

// instance stays set while the destructor saves the bosses; once it is null, unitFreed ignores
// units freed later.
void EnemyManager::destroyInstance() {
    removeLanguageListener(languageListener);
    delete instance;
    instance = nullptr;
    EnemyAiState::resetSharedTimer();
}

EnemyManager::~EnemyManager() {
    saveBossJsonToUserDefault();
}

// Compares pointers only and does not read the unit, so it can be called while the unit is being
// destroyed.
void EnemyManager::unitFreed(UnitBase* unit) {
    if (!instance) return;
    instance->liveList.remove(unit);
    instance->destroyList.remove(unit);
}

// The order matters: units need the models, and the credit for time away needs the spawn rate, the
// pool and the restored units, which count towards maxEnemy.
bool EnemyManager::init() {
    loadAllModelData();
    liveList.clear();
    destroyList.clear();
    const Json& stage = StageView::current().stageDescription();
    maxEnemy = jsonInt(stage, "max_enemy", 6);
    genRate = jsonFloat(stage, "gen_rate", 5);
    genTimer = genRate;
    enemyPool.clear();
    for (const Json& id : stage["enemy"].array_items()) {
        if (id.is_number()) enemyPool.push_back(id.int_value());
    }
    loadStagingList();
    loadFromLastGenTime();
    return true;
}

bool EnemyManager::loadAllModelData() {
    loadUnitModels("Enemy", modelMap);
    modelIdList = modelIdsOf(modelMap);
    return true;
}

// An unknown id gives a static null value, so callers can index the result unchecked. The
// reference points into modelMap and must not be kept across a language change, which clears the
// map.
const Json& EnemyManager::findModel(int modelId) const {
    const auto found = modelMap.find(modelId);
    return found == modelMap.end() ? nullJson() : found->second;
}

const Json& EnemyManager::getModelByArrayIndex(int index) const {
    if (index < 0 || size_t(index) >= modelIdList.size()) return nullJson();
    return findModel(modelIdList[size_t(index)]);
}

bool EnemyManager::isBossModel(int modelId) const {
    const Json& isBoss = findModel(modelId)["is_boss"];
    return isBoss.is_bool() && isBoss.bool_value();
}

// Returns null, with nothing recorded, when there is no layer, model or unit. Bosses stay out of
// the staging string because they have records of their own; listed in both, they would be made
// twice on the next start.
UnitBase* EnemyManager::addNewEnemy(int modelId) {
    engine::Node* layer = StageView::current().stageLayer();
    const auto found = modelMap.find(modelId);
    if (!layer || found == modelMap.end()) return nullptr;
    UnitBase* unit = UnitBase::create(found->second);
    if (!unit) return nullptr;
    unit->setPosition(UnitBase::randomPointInStageArea());
    layer->addChild(unit, 0);
    liveList.push_back(unit);
    if (!isBossModel(modelId)) addStagingList(modelId);
    return unit;
}

// A unit is queued once only, since a second entry would send destroyEnemy to a unit already
// removed.
void EnemyManager::addDestroyList(UnitBase* unit) {
    if (!unit) return;
    if (std::find(destroyList.begin(), destroyList.end(), unit) == destroyList.end())
        destroyList.push_back(unit);
}

void EnemyManager::addDestroyAll() {
    for (UnitBase* unit : liveList) addDestroyList(unit);
}

void EnemyManager::clearAtOnce() {
    addDestroyAll();
    // The queue is moved into a local list because unitFreed edits destroyList, which would
    // disturb a loop over it.
    const std::list<UnitBase*> queued = std::move(destroyList);
    destroyList.clear();
    for (UnitBase* unit : queued) destroyEnemy(unit);
}

void EnemyManager::destroyEnemy(UnitBase* unit) {
    if (!unit) return;
    // modelId is used before removeFromParent, which may free the unit.
    removeStagingList(unit->modelId);
    // Every unit that leaves the stage, however it goes, counts as seen.
    addOpenFlag(unit->modelId);
    liveList.remove(unit);
    if (unit->getParent()) unit->removeFromParent();
}

void EnemyManager::update(float dt) {
    const bool playing = StageView::current().clearCountDown() == 0;
    // Bosses count towards maxEnemy too, and the timer stands still while the stage is full. A
    // negative maxEnemy is raised to 0, as the cast to size_t would make it huge.
    if (playing && !enemyPool.empty() && liveList.size() < size_t(std::max(maxEnemy, 0))) {
        killValue(genTimer, 1, dt);
        if (genTimer <= 0) {
            int id = enemyPool[size_t(engine::Random::lrand48()) % enemyPool.size()];
            // Remainders below 100 of 10000 replace the picked id by the rare mob, a 1 % chance;
            // during fever the limit of 200 makes it 2 %.
            const long rareBelow = StageView::current().feverTimeLeft() > 0 ? 200 : 100;
            if (engine::Random::lrand48() % 10000 < rareBelow) id = kRareMobId;
            addNewEnemy(id);
            genTimer = genRate;
            updateLastGenTime();
        }
    }
    // The step of a unit may queue units for removal or even add one; the
    // next element is taken before the step so neither disturbs the walk.
    for (auto it = liveList.begin(); it != liveList.end();) {
        UnitBase* unit = *it;
        ++it;
        unit->update(dt);
    }
    // Taken before the removals so that the ad comes up only in the step that empties the stage,
    // not in every step it stays empty.
    const size_t liveBefore = liveList.size();
    const std::list<UnitBase*> queued = std::move(destroyList);
    destroyList.clear();
    for (UnitBase* unit : queued) destroyEnemy(unit);
    if (StageView::current().clearCountDown() == 0 && liveBefore > 0 && liveList.empty())
        NativeBridge::showInterstitialAd();
}

void EnemyManager::updateLastGenTime() {
    GameApplication::setLastMobGenTime(int(engine::Clock::nowSeconds()));
}

// Makes up for spawns missed while away, one per full genRate. With a rate of 5, 23 s away and 2
// of 6 places taken, four mobs are added and 3 s are left over. The stored time is zeroed so that
// it is credited only once.
void EnemyManager::loadFromLastGenTime() {
    const int last = GameApplication::getLastMobGenTime();
    if (last <= 0) return;
    double elapsed = double(engine::Clock::nowSeconds()) - double(last);
    GameApplication::setLastMobGenTime(0);
    // A rate that is not positive would never use up the credit.
    if (!(genRate > 0) || !(elapsed > genRate)) return;
    while (elapsed >= genRate && !enemyPool.empty()) {
        if (liveList.size() >= size_t(std::max(maxEnemy, 0))) break;
        addNewEnemy(enemyPool[size_t(engine::Random::lrand48()) % enemyPool.size()]);
        elapsed -= genRate;
    }
}

void EnemyManager::addStagingList(int modelId) {
    stagingMobs += " " + std::to_string(modelId);
    GameApplication::setStagingMobs(stagingMobs);
}

// Drops one entry only, as each mob has its own: removing 12 from " 12 15 12" leaves " 15 12".
void EnemyManager::removeStagingList(int modelId) {
    std::string kept;
    bool dropped = false;
    for (const std::string& piece : stringParse(stagingMobs, " ")) {
        if (piece.empty()) continue;
        if (!dropped && OpenList::leadingInt(piece) == modelId) {
            dropped = true;
            continue;
        }
        kept += " " + piece;
    }
    stagingMobs = kept;
    GameApplication::setStagingMobs(stagingMobs);
}

void EnemyManager::loadStagingList() {
    // Emptied first because addNewEnemy appends each restored mob again; the stored string is read
    // in full before the loop rewrites it.
    stagingMobs = "";
    for (const std::string& piece : stringParse(GameApplication::getStagingMobs(), " ")) {
        const int id = OpenList::leadingInt(piece);
        if (id != 0) addNewEnemy(id);
    }
    loadBossFromJson();
}

// No list means a fresh stage, which gets the boss of its description, if there is one. An empty
// list means the boss is beaten and adds none; records rebuild the bosses that were left.
void EnemyManager::loadBossFromJson() {
    const Json saved = GameApplication::getStagingBossJson();
    const Json& bosses = saved["boss_list"];
    if (!bosses.is_array()) {
        const Json& boss = StageView::current().stageDescription()["boss"];
        if (boss.is_number()) addNewEnemy(boss.int_value());
        return;
    }
    for (const Json& record : bosses.array_items()) {
        if (!record["model_id"].is_number()) continue;
        auto* boss = dynamic_cast<BossBase*>(addNewEnemy(record["model_id"].int_value()));
        if (!boss) continue;
        // A boss never has more than its full points, and a saved record is
        // of a boss not yet beaten; values outside that are kept in range.
        if (record["now_hp"].is_number()) {
            boss->hp = float(std::clamp(record["now_hp"].number_value(), 0.0, double(boss->maxHp)));
            // init drew the gauge at full points, so it must be redrawn for the restored value.
            boss->updateHpGauge();
        }
        if (record["left_regen"].is_number())
            boss->leftRegen = std::clamp(record["left_regen"].int_value(), 1, 3);
    }
}

void EnemyManager::saveBossJsonToUserDefault() {
    Json::array records;
    for (UnitBase* unit : liveList) {
        auto* boss = dynamic_cast<BossBase*>(unit);
        if (!boss || !isBossModel(unit->modelId)) continue;
        Json::object record;
        record["model_id"] = Json(boss->modelId);
        record["now_hp"] = Json(double(boss->hp));
        record["left_regen"] = Json(boss->leftRegen);
        records.emplace_back(std::move(record));
    }
    // With no boss on the stage nothing is written: an empty list would mark the boss as beaten at
    // the next start.
    if (!records.empty()) GameApplication::setStagingBossJson({{"boss_list", Json(records)}});
}

// A boss is checked first because its states are names in aiSystem, while mobs take an
// eUnitAiState. Either side may refuse the change, and a msg not in the table does nothing.
void EnemyManager::message(std::string msg, UnitBase* attacker, UnitBase* target) {
    if (!attacker || !target) return;
    struct Route {
        const char* msg;
        const char* bossState;
        eUnitAiState mobState;
    };
    static const Route routes[] = {
        {"freeze", "feel", AI_FREEZE}, {"freeze_q", "feel_q", AI_FEEL}, {"attacked", "damaged", AI_DAMAGED}};
    for (const Route& route : routes) {
        if (msg != route.msg) continue;
        if (auto* boss = dynamic_cast<BossBase*>(target)) {
            if (boss->aiSystem) boss->aiSystem->stateChange(route.bossState, attacker, {});
        } else if (target->aiState) {
            target->aiState->changeState(route.mobState, attacker);
        }
        return;
    }
}

std::list<int> EnemyManager::getOpenList() {
    return OpenList::read(SaveKeys::ENEMY_OPENS);
}

bool EnemyManager::isOpened(int modelId) {
    return OpenList::contains(SaveKeys::ENEMY_OPENS, modelId);
}

void EnemyManager::addOpenFlag(int modelId) {
    OpenList::add(SaveKeys::ENEMY_OPENS, modelId);
}
