#pragma once
// EnemyAiState: a mob's AI (see AiStateBase). Standing and walking about by
// itself, frozen or charmed by an attack, damaged, dying and leaving; the
// changes follow canTransStateEnemyBase.
//
// All mobs share one decision timer (kDecisionPeriod): at most one mob on the
// stage decides to walk or re-stand per period. Main thread only.
#include "units/AiStateBase.h"

class EnemyAiState : public AiStateBase {
public:
    static constexpr float kDecisionPeriod = 1.2f;
    // Chance in 10000 (below or equal) that an idle decision walks.
    static constexpr long kWalkBelow = 2999;
    // Seconds per point of distance of a walk or an exit.
    static constexpr float kSecondsPerPoint = 0.01f;

    bool changeState(eUnitAiState state, engine::Node* target) override;
    eUnitAiState updateState(float dt) override;

    // Puts the shared decision timer back to its starting value (a new run).
    static void resetSharedTimer();

private:
    void enter(eUnitAiState state);
};
