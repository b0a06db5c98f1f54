#pragma once
// BossBase: a large mob with hit points, a gauge over its head and revivals.
// Its behaviour is a string-named state machine (exFSM) - "stop", "walk",
// "feel", "feel_q", "damaged", "dieing" - instead of an eUnitAiState object.
// Each landed hit takes one point; at zero it dies; the first deaths end in a
// 5 s invisible wait and a revival at full points with faster walking, the
// last one (leftRegen reaching 0) hunts it and records the stage's boss as
// beaten. Every hit and every revival stores the boss list again, so a
// close at any moment brings it back as it stood. It shares the talk bubble
// and the tap handling of mobs.
//
// Made by UnitBase::create for model ids 113 to 116; owned by the stage
// layer; the enemy manager drives its update. The machine refers back to the
// boss, so it is dropped when the boss is cleaned up (removed from the tree).
// Main thread only.
#include <memory>
#include <string>

#include "toolkit/exFSM.h"
#include "units/UnitBase.h"

namespace engine {
class DrawNode;
class Scale9Sprite;
}  // namespace engine

class BossBase : public UnitBase {
public:
    static constexpr float kGaugeHeight = 300;
    static constexpr float kRevivalWait = 5;

    bool init(const engine::Json& model) override;
    void update(float dt) override;
    void cleanup() override;
    virtual void talkBoxProcess(float dt);

    void makeAiSystem();
    void setTouchListener();
    // Redraws the gauge: white back, red share of hp / maxHp while above 0.
    void updateHpGauge();
    void showTalkBox(std::string line);
    void removeTalkBox();
    void showDieingMessage();

    std::unique_ptr<exFSM> aiSystem;
    float hp = 20;
    float maxHp = 20;
    int leftRegen = 3;
    float talkTimer = 0;
    engine::Scale9Sprite* talkBox = nullptr;
    engine::DrawNode* hpGauge = nullptr;
    float decisionTimer = 0;

private:
    friend class UnitBase;
    BossBase() = default;
    ~BossBase() override = default;

    bool stateIs(const char* a, const char* b) const;
    bool decideIdle(float dt);
    bool enterWalk();
    bool enterDamaged();
    bool enterDieing();
    void endDying();
    // Stores the live bosses' records while the stage is in play.
    void saveRecord();
    void revive();
};
