/*
 * Gives a mob its behaviour on entering each state. Messages from the manager, the mob's life time
 * and idle decisions ask for changes, and enter starts the matching animation, move or delayed
 * removal. Damaged leads on to die when its animation ends. Both die and leave finish by queueing
 * the mob for removal, but only die reports a hunt.
 */
#include "units/EnemyAiState.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "toolkit/EffectTemplete.h"
#include "units/AiTransitionTables.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

SharedDecisionTimer sharedDecisionTimer{EnemyAiState::kDecisionPeriod};

}  // namespace

// The timer is file-wide and outlives the enemy manager, which therefore resets it when it is
// destroyed.
void EnemyAiState::resetSharedTimer() {
    sharedDecisionTimer = SharedDecisionTimer{kDecisionPeriod};
}

// nowState still holds the old state while enter runs and is overwritten afterwards, so a change
// made directly inside enter would be lost.
bool EnemyAiState::changeState(eUnitAiState state, engine::Node* target) {
    if (!acceptChange(canTransStateEnemyBase, state, target)) return false;
    enter(state);
    nowState = state;
    return true;
}

// Remainders 0 to 2999 of 10000 walk, a 30 % chance per decision.
eUnitAiState EnemyAiState::updateState(float dt) {
    return decideIdle(sharedDecisionTimer, kDecisionPeriod, kWalkBelow, dt);
}

void EnemyAiState::enter(eUnitAiState state) {
    UnitBase* mob = parents;
    if (!mob) return;
    switch (state) {
        case AI_STOP:
            mob->changeAnimation("stop");
            break;
        case AI_WALK:
            enterWalk(kSecondsPerPoint);
            break;
        case AI_APPROACH:
        case AI_ATTACK:
            break;
        case AI_FREEZE:
            mob->stopAllActionsByTag(UnitBase::kMoveTag);
            mob->changeAnimation("stop", [] {});
            break;
        case AI_FEEL:
            mob->stopAllActionsByTag(UnitBase::kMoveTag);
            mob->changeAnimation("feel", [] {});
            if (engine::Node* mark = EffectTemplete::questionMark()) {
                mark->setPosition(80, 0.8f * mob->modelHeight());
                mob->addChild(mark, 8000);
            }
            break;
        case AI_DAMAGED:
            mob->stopAllActionsByTag(UnitBase::kMoveTag);
            if (aiTarget) mob->faceTowards(aiTarget->getPosition());
            mob->changeAnimation("damaged", [this] { changeState(AI_DIE, nullptr); });
            if (auto* enemy = dynamic_cast<EnemyBase*>(mob)) enemy->showDieingMessage();
            break;
        case AI_DIE: {
            mob->changeAnimation("die", [] {});
            mob->runDyingBlink();
            mob->runAction(
                engine::Sequence::create({engine::DelayTime::create(1.1f), engine::CallFunc::create([mob] {
                                              PlayerManager::getInstance()->message("hunt_mob", mob);
                                              EnemyManager::getInstance()->addDestroyList(mob);
                                          })}));
            break;
        }
        case AI_LEAVE: {
            const engine::Vec2 from = mob->getPosition();
            const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
            // The nearer side is chosen: at a visible width of 1280, a mob at x 700 heads for 1780
            // and one at x 300 for -500. The extra 500 points put the end of the walk, where the
            // mob is removed, well past the edge.
            const engine::Vec2 exit(from.x > visibleWidth * 0.5f ? visibleWidth + 500 : -500,
                                    from.y + float(engine::Random::randomInt(-100, 100)));
            mob->faceTowards(exit);
            mob->moveTagged(exit, kSecondsPerPoint,
                            [mob] { EnemyManager::getInstance()->addDestroyList(mob); });
            mob->changeAnimation("walk");
            break;
        }
    }
}
