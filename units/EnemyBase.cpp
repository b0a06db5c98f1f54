/*
 * Ties a mob's AI state, life time, tap handling and talk bubble together. The base step runs
 * first, then the life time may ask the AI to leave, and the bubble is placed last, at the
 * position the mob has by then.
 */
#include "units/EnemyBase.h"

#include "common/GameUtil.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "units/EnemyAiState.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"
#include "units/TalkBox.h"
#include "units/UnitTouch.h"

bool EnemyBase::init(const engine::Json& model) {
    if (!UnitBase::init(model)) return false;
    aiState = new EnemyAiState();
    aiState->setParents(this);
    setTouchListener();
    lifeTime = float(20 + 10 * engine::Random::randomReal(0, 1));
    return true;
}

void EnemyBase::setTouchListener() {
    listenForPick(this, [this] {
        // A mob without an AI state counts as dying, so its taps are ignored.
        const eUnitAiState state = aiState ? aiState->nowState : AI_DIE;
        if (state == AI_STOP || state == AI_WALK || state == AI_LEAVE)
            PlayerManager::getInstance()->message("touch_up", this);
    });
}

void EnemyBase::update(float dt) {
    UnitBase::update(dt);
    killValue(lifeTime, 1, dt);
    // The tutorial only puts leaving off: lifeTime keeps running down meanwhile, so a mob whose
    // time is up asks to leave in the first step after it.
    if (lifeTime <= 0 && aiState && !StageView::current().tutorialRunning()) {
        // Refused unless standing or walking, so it waits for such a moment.
        aiState->changeState(AI_LEAVE, nullptr);
    }
    talkBoxProcess(dt);
    if (talkBox) TalkBox::place(talkBox, *this);
}

void EnemyBase::talkBoxProcess(float dt) {
    if (!aiState) return;
    const bool idle = aiState->nowState == AI_STOP || aiState->nowState == AI_WALK;
    TalkBox::idleStep(*this, talkBox, talkTimer, idle, dt);
}

void EnemyBase::showTalkBox(std::string line) {
    TalkBox::show(*this, talkBox, talkTimer, line);
}

void EnemyBase::removeTalkBox() {
    TalkBox::remove(talkBox);
}

void EnemyBase::showDieingMessage() {
    TalkBox::showDying(*this, talkBox, talkTimer);
}
