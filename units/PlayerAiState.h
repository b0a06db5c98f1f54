#pragma once
// PlayerAiState: the AI of the player's form (see AiStateBase). She stands
// and walks about by herself; a tapped mob makes her run to a firing
// position on the far side of the stage and attack it with her form's
// attack, which ends by asking for AI_STOP. The changes follow
// canTransStatePlayer, and every request is refused while the stage's clear
// countdown runs.
//
// All player AI states share one decision timer (kDecisionPeriod). Main
// thread only.
#include "units/AiStateBase.h"

class PlayerAiState : public AiStateBase {
public:
    static constexpr float kDecisionPeriod = 0.8f;
    static constexpr long kWalkBelow = 3999;
    static constexpr float kWalkSecondsPerPoint = 0.01f;
    static constexpr float kApproachSecondsPerPoint = 0.0005f;

    bool changeState(eUnitAiState state, engine::Node* target) override;
    eUnitAiState updateState(float dt) override;
    // The end of the approach run: attack the target, or stand without one.
    void moveCallback();

    static void resetSharedTimer();

private:
    void enter(eUnitAiState state);
    void enterApproach();
};
