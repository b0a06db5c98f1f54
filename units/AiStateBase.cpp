#include "units/AiStateBase.h"

#include "common/GameUtil.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "units/AiTransitionTables.h"
#include "units/UnitBase.h"

void AiStateBase::update(float dt) {
    updateState(dt);
}

void AiStateBase::setAiTarget(engine::Node* target) {
    if (target) aiTarget = engine::RefPtr<engine::Node>(target);
}

bool AiStateBase::acceptChange(const unsigned char* table, eUnitAiState state, engine::Node* target) {
    if (!canTransState(table, nowState, state)) return false;
    // A null target leaves no target, so the next state never acts on a node
    // an earlier state was about.
    aiTarget = engine::RefPtr<engine::Node>(target);
    return true;
}

eUnitAiState AiStateBase::decideIdle(SharedDecisionTimer& sharedTimer, float period, long walkBelow,
                                     float dt) {
    prevState = nowState;
    const unsigned long frame = engine::Director::getInstance()->getTotalFrames();
    if (frame != sharedTimer.lastFrame) {
        sharedTimer.lastFrame = frame;
        killValue(sharedTimer.secondsLeft, 1, dt);
    }
    if (sharedTimer.secondsLeft > 0) return nowState;
    // Whoever finds the shared timer spent decides for this period; the
    // others wait for the next one, so a crowded stage does not twitch.
    sharedTimer.secondsLeft = period;
    if (nowState != AI_STOP) return nowState;
    if (engine::Random::lrand48() % 10000 <= walkBelow) {
        engine::Node* point = engine::Node::create();
        if (!point) return nowState;
        point->setPosition(UnitBase::randomPointInStageArea());
        changeState(AI_WALK, point);
    } else {
        changeState(AI_STOP, nullptr);
    }
    return nowState;
}

void AiStateBase::enterWalk(float secondsPerPoint) {
    if (!parents || !aiTarget) return;
    parents->faceTowards(aiTarget->getPosition());
    parents->moveTagged(aiTarget->getPosition(), secondsPerPoint, [this] { changeState(AI_STOP, nullptr); });
    parents->changeAnimation("walk");
}
