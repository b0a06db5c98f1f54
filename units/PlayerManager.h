#pragma once
// PlayerManager: the single owner of everything about the player character -
// the models of her forms (json/Player/), her one unit on the stage, the
// four scores (Velmira and the pure, gyaru and subcul attributes), the
// temporary score boost of fever time, and the player album's list
// ("player_opens").
//
// Scores live only in the save store: every query reads it and every change
// writes it through (and flushes), so every screen sees the same values. A
// hunt changes up to four of them as one group with one flush, so a kill of
// the program can never leave it half counted, and tells the meter once.
// The boost lives only in memory. Created on first use and kept for the
// whole run; playerUnit is owned by the stage layer and forgotten when it is
// freed. Main thread only.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "units/PlayerScores.h"

class UnitBase;

class PlayerManager {
public:
    static PlayerManager* getInstance();
    static void destroyInstance();
    // Called by every unit as it is freed; does nothing without an instance.
    static void unitFreed(UnitBase* unit);

    // The launch's step: loads the form models. Always true.
    bool init();
    bool loadAllModelData();
    // The model of modelIdList[index]; null out of range.
    [[nodiscard]] const engine::Json& getModelByArrayIndex(int index) const;
    // Puts the form on the stage (form 1 when that id is not loaded) and
    // marks it opened; nothing without a stage layer.
    void loadPlayer(int modelId);
    // Counts the boost down, then the player unit's step.
    void update(float dt);
    // Every Velmira gain is multiplied by rate for the next `seconds`.
    void setVelBoost(float rate, float seconds);

    // All four, read in one go.
    [[nodiscard]] PlayerScores getPlayerScores() const;
    [[nodiscard]] int getPlayerVelmira() const;
    [[nodiscard]] int getPlayerAttrPure() const;
    [[nodiscard]] int getPlayerAttrGyaru() const;
    [[nodiscard]] int getPlayerAttrSubcul() const;
    // Write through, flush, and show the scores on the meter. No clamping.
    void setPlayerVelmira(int value);
    void setPlayerAttrPure(int value);
    void setPlayerAttrGyaru(int value);
    void setPlayerAttrSubcul(int value);

    // "touch_up" (a mob picked: approach it) and "hunt_mob" (a mob hunted:
    // add its scores); anything else, a null unit or no player unit: nothing.
    void message(std::string msg, UnitBase* unit);

    // The form of the heroine now on the stage; 0 when there is none.
    [[nodiscard]] int getPlayerUnitModelId() const;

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
    ~PlayerManager() = default;
    void setScore(const char* entry, int value);
    // The hunted mob's model: its points (times the boost) and attribute
    // amounts added, written in one group with one flush, shown once.
    void addHunt(const engine::Json& model);
};
