#pragma once
// EnemyManager: the single owner of the mobs and bosses of the current stage.
//
// It loads every mob and boss model (json/Enemy/), generates mobs over time
// from the stage's pool (and for the time the app was away), drives the
// units' per-frame steps, removes units at the end of its own step, turns
// attack messages into AI changes, and keeps the stage in the save store:
// the mobs standing ("staging_mobs"), the last generation ("last_mob_gen"),
// the boss list ("staging_boss_json", written by a boss each time its points
// or revivals change) and the mob album's list ("enemy_opens").
//
// Ownership: the stage layer owns the units; liveList and destroyList hold
// plain pointers, and a unit freed with its scene drops out of them
// (unitFreed). Created on first use; init resets it for each stage;
// destroyInstance saves the live bosses and frees it. Model ids with no
// model, and a stage without a stage layer, produce no unit and no message.
// Main thread only.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"

class UnitBase;

class EnemyManager {
public:
    static constexpr int kRareMobId = 112;

    static EnemyManager* getInstance();
    static void destroyInstance();
    // Called by every unit as it is freed; does nothing without an instance.
    static void unitFreed(UnitBase* unit);

    // Prepares the stage now being built: models, stage members, the staged
    // mobs, the bosses, then the generations owed for time away. Always true.
    bool init();
    // Fills modelMap from json/Enemy/FileList.json (ids already held are
    // kept) and rebuilds modelIdList. Always true.
    bool loadAllModelData();
    // The model of that id; the null value when none is loaded.
    [[nodiscard]] const engine::Json& findModel(int modelId) const;
    // The model of modelIdList[index]; null out of range.
    [[nodiscard]] const engine::Json& getModelByArrayIndex(int index) const;

    // Puts one unit of the model on the stage at a random point of the
    // stage area; null without a stage layer or a model.
    UnitBase* addNewEnemy(int modelId);
    void addDestroyList(UnitBase* unit);
    void addDestroyAll();
    // Removes every unit now, as a stage's set-up clears what the save put
    // back: each counts as seen, but none left in play, so no interstitial
    // follows. Not while update walks the units.
    void clearAtOnce();
    // Removes one unit now. Only update and clearAtOnce call it.
    void destroyEnemy(UnitBase* unit);
    // Generation, every unit's step, then the queued removals.
    void update(float dt);

    // Stores the current time in "last_mob_gen".
    void updateLastGenTime();
    // Adds the mobs owed for the time since "last_mob_gen" and clears it.
    void loadFromLastGenTime();

    void addStagingList(int modelId);
    void removeStagingList(int modelId);
    // Puts back the mobs of "staging_mobs", then the bosses.
    void loadStagingList();
    // Puts back the saved bosses, or the stage's boss when none is saved.
    void loadBossFromJson();
    // Writes the live bosses (nothing when none is live).
    void saveBossJsonToUserDefault();

    // "freeze", "freeze_q" or "attacked" from an attack; others are ignored.
    void message(std::string msg, UnitBase* attacker, UnitBase* target);

    // The mob album's list, in first-opened order.
    [[nodiscard]] static std::list<int> getOpenList();
    [[nodiscard]] static bool isOpened(int modelId);
    static void addOpenFlag(int modelId);

    std::list<UnitBase*> liveList;
    std::list<UnitBase*> destroyList;
    int maxEnemy = 6;
    float genRate = 5;
    std::vector<int> enemyPool;
    std::map<int, engine::Json> modelMap;
    std::vector<int> modelIdList;
    float genTimer = 5;
    std::string stagingMobs;

private:
    EnemyManager() = default;
    ~EnemyManager();
    [[nodiscard]] bool isBossModel(int modelId) const;
};
