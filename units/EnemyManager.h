#pragma once
// EnemyManager: the owner of the mobs and bosses of the stage being played.
//
// A single instance, created on first use by getInstance() and deleted by
// destroyInstance(). The stage layer of the stage manager owns the units; the
// manager only lists them. Main thread only.
//
// For now it reads the stage's mob settings and puts no unit on the stage:
// every operation that would make, move or remove a unit does nothing.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"

class UnitBase;

class EnemyManager {
public:
    static constexpr int kRareMobModelId = 112;

    static EnemyManager* getInstance();
    static void destroyInstance();
    virtual ~EnemyManager() = default;

    // Reads the stage description's mob settings ("max_enemy", "gen_rate",
    // "enemy"); always true.
    bool init();
    bool loadAllModelData();
    // The model of that id; null when none is loaded.
    [[nodiscard]] engine::Json findModel(int modelId) const;
    [[nodiscard]] engine::Json getModelByArrayIndex(int index) const;
    // Puts one unit on the stage; null when none could be made.
    UnitBase* addNewEnemy(int modelId);
    void addDestroyList(UnitBase* unit);
    void addDestroyAll();
    void destroyEnemy(UnitBase* unit);
    void update(float dt);
    void updateLastGenTime();
    // Generates the mobs owed for the time since the last generation.
    void loadFromLastGenTime();
    void addStagingList(int modelId);
    void removeStagingList(int modelId);
    void loadStagingList();
    void loadBossFromJson();
    void saveBossJsonToUserDefault();
    // "freeze", "freeze_q" and "attacked" from an attacker to a target.
    void message(std::string msg, UnitBase* attacker, UnitBase* target);

    [[nodiscard]] static std::list<int> getOpenList();
    [[nodiscard]] static bool isOpened(int modelId);
    static void addOpenFlag(int modelId);

    std::list<UnitBase*> liveList;
    std::list<UnitBase*> destroyList;
    int maxEnemy = 6;
    float genRate = 5;
    // The stage's mob model ids; fever summons draw from it too.
    std::vector<int> enemyPool;
    std::map<int, engine::Json> modelMap;
    std::vector<int> modelIdList;
    float genTimer = 5;
    std::string stagingMobs;

private:
    EnemyManager() = default;
};
