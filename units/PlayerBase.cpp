/*
 * Extends the common unit set-up with the player's AI state and the attack chosen by model id.
 */
#include "units/PlayerBase.h"

#include "units/PlayerAiState.h"

bool PlayerBase::init(const engine::Json& model) {
    if (!UnitBase::init(model)) return false;
    aiState = new PlayerAiState();
    aiState->setParents(this);
    attackFunc = UnitBase::templeteAttactFunc(modelId);
    return true;
}

void PlayerBase::update(float dt) {
    UnitBase::update(dt);
}
