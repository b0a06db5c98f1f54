/*
 * Turns a state request into what the heroine does: changeState filters it, enter starts the
 * matching animation, walk, run or attack, and only then is the new state recorded. A picked mob
 * comes in as AI_APPROACH; the end of that run calls moveCallback, which asks for AI_ATTACK on the
 * same target, or AI_STOP without one. Idle decisions use one timer shared by all instances.
 */
#include "units/PlayerAiState.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "units/AiTransitionTables.h"
#include "units/StageView.h"
#include "units/UnitBase.h"

namespace {

SharedDecisionTimer sharedDecisionTimer{PlayerAiState::kDecisionPeriod};

}  // namespace

void PlayerAiState::resetSharedTimer() {
    sharedDecisionTimer = SharedDecisionTimer{kDecisionPeriod};
}

bool PlayerAiState::changeState(eUnitAiState state, engine::Node* target) {
    // The heroine is frozen while a stage ends.
    if (StageView::current().clearCountDown() != 0) return false;
    if (!acceptChange(canTransStatePlayer, state, target)) return false;
    enter(state);
    nowState = state;
    return true;
}

eUnitAiState PlayerAiState::updateState(float dt) {
    return decideIdle(sharedDecisionTimer, kDecisionPeriod, kWalkBelow, dt);
}

void PlayerAiState::moveCallback() {
    if (aiTarget && parents) {
        // The same node again: the change takes the new reference first.
        changeState(AI_ATTACK, aiTarget.get());
    } else {
        changeState(AI_STOP, nullptr);
    }
}

void PlayerAiState::enter(eUnitAiState state) {
    UnitBase* player = parents;
    if (!player) return;
    switch (state) {
        case AI_STOP:
            player->changeAnimation("stop");
            break;
        case AI_WALK:
            enterWalk(kWalkSecondsPerPoint);
            break;
        case AI_APPROACH:
            enterApproach();
            break;
        case AI_ATTACK: {
            // A target that is not a UnitBase casts to null: she still turns to it but does not
            // attack.
            auto* target = dynamic_cast<UnitBase*>(aiTarget.get());
            if (!aiTarget) break;
            player->faceTowards(aiTarget->getPosition());
            if (target && player->attackFunc) player->attackFunc(player, target);
            break;
        }
        default:
            break;
    }
}

void PlayerAiState::enterApproach() {
    UnitBase* player = parents;
    auto* target = dynamic_cast<UnitBase*>(aiTarget.get());
    if (!target) return;
    const engine::Rect& area = StageView::current().stageArea();
    // With a width of 640, a mob at x 400 sends her to 70-150, one at 200 to 490-570.
    const float width = area.size.width;
    // She runs to the side of the stage away from the mob.
    const int x = target->getPositionX() > width * 0.5f
                      ? engine::Random::randomInt(70, 150)
                      : engine::Random::randomInt(int(width - 150), int(width - 70));
    // She stays above or below the mob as she already is: a mob at y 300 with r 50 gives 350 or
    // 250, cut off at the area's edge.
    const float r = float(engine::Random::randomInt(30, 80));
    const float y = player->getPositionY() > target->getPositionY()
                        ? std::min(target->getPositionY() + r, area.origin.y + area.size.height)
                        : std::max(target->getPositionY() - r, area.origin.y);
    const engine::Vec2 firingPoint(float(x), y);
    player->faceTowards(firingPoint);
    // The callback captures this, so the run must not outlive this state object.
    player->moveTagged(firingPoint, kApproachSecondsPerPoint, [this] { moveCallback(); });
    player->changeAnimation("walk");
}
