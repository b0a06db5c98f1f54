#pragma once
// PlayerBase: the player's form on the stage. Its AI (PlayerAiState) walks
// about by itself and runs to a tapped mob to attack it with the form's
// attack (templeteAttactFunc). It has no tap handler and no talk bubble.
// Made by UnitBase::create for model ids up to 100; owned by the stage layer.
#include "units/UnitBase.h"

class PlayerBase : public UnitBase {
public:
    // UnitBase::init, then the AI state and the attack. False only when the
    // model cannot become a unit.
    bool init(const engine::Json& model) override;
    void update(float dt) override;

private:
    friend class UnitBase;
    PlayerBase() = default;
    ~PlayerBase() override = default;
};
