#pragma once
// PlayerManager: the owner of the player - the models of her forms, her unit
// on the stage, the four scores the game turns on and the fever's score boost.
//
// A single instance, created on first use by getInstance() and deleted by
// destroyInstance(). Scores live only in the save store: each query reads it
// and each setter writes and flushes it, then refreshes the score meter. The
// stage layer owns the player's unit. Main thread only.
//
// For now it loads the form models, keeps the scores and the boost, and
// remembers which form the stage asked for; it puts no unit on the stage.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"

class UnitBase;

class PlayerManager {
public:
    static PlayerManager* getInstance();
    static void destroyInstance();
    virtual ~PlayerManager() = default;

    // Loads the form models; always true.
    bool init();
    bool loadAllModelData();
    [[nodiscard]] engine::Json getModelByArrayIndex(int index) const;
    // Shows the form on the stage (form 1 when that form is not loaded).
    void loadPlayer(int modelId);
    void update(float dt);
    // Every Velmira gain is multiplied by rate for the next `seconds`.
    void setVelBoost(float rate, float seconds);

    [[nodiscard]] int getPlayerVelmira() const;
    [[nodiscard]] int getPlayerAttrPure() const;
    [[nodiscard]] int getPlayerAttrGyaru() const;
    [[nodiscard]] int getPlayerAttrSubcul() const;
    // Each writes, flushes and refreshes what shows the score.
    void setPlayerVelmira(int value);
    void setPlayerAttrPure(int value);
    void setPlayerAttrGyaru(int value);
    void setPlayerAttrSubcul(int value);

    // "touch_up" and "hunt_mob" from a unit.
    void message(std::string msg, UnitBase* unit);

    // The model id of the form now on the stage; 0 before loadPlayer.
    [[nodiscard]] int getPlayerUnitModelId() const { return playerModelId_; }

    [[nodiscard]] static std::list<int> getOpenList();
    [[nodiscard]] static bool isOpened(int modelId);
    static void addOpenFlag(int modelId);

    UnitBase* playerUnit = nullptr;
    std::map<int, engine::Json> modelMap;
    std::vector<int> modelIdList;
    float boostRate = 1.0f;
    float boostTimeLeft = 0;

private:
    PlayerManager() = default;
    int playerModelId_ = 0;
};
