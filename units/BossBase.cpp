/*
 * Runs a boss from creation to its last death. Callbacks of the state machine start its animations
 * and walks, and the end of an animation or walk asks for the next state. A hit leads through
 * damaged to stop or dieing; dieing leads to a hidden wait and a revival or, on the last life, to
 * removal. Delayed callbacks that change the state test aiSystem first, because cleanup drops it.
 */
#include "units/BossBase.h"

#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "toolkit/EffectTemplete.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"
#include "units/TalkBox.h"
#include "units/UnitTouch.h"

using engine::Json;

bool BossBase::init(const Json& model) {
    if (!UnitBase::init(model)) return false;
    makeAiSystem();
    if (engine::Node* holder = engine::Node::create()) {
        holder->setAnchorPoint({0.5f, 0.5f});
        holder->setPositionY(kGaugeHeight);
        addChild(holder);
        hpGauge = engine::DrawNode::create();
        if (hpGauge) holder->addChild(hpGauge);
        updateHpGauge();
    }
    setTouchListener();
    return true;
}

void BossBase::cleanup() {
    // The machine and its states hold references to the boss (and to the
    // attacker that hit it); keeping it past removal would keep both alive.
    aiSystem.reset();
    UnitBase::cleanup();
}

bool BossBase::stateIs(const char* a, const char* b) const {
    if (!aiSystem) return false;
    const std::string now = aiSystem->getNowStateName();
    return now == a || now == b;
}

void BossBase::makeAiSystem() {
    aiSystem = std::make_unique<exFSM>(this);
    for (const char* name : {"stop", "walk", "feel", "feel_q", "damaged", "dieing"})
        aiSystem->addNewState(name);
    // The first name is the state being left, the others are those it may go to, and nullptr ends
    // the list. damaged does not list itself, so a hit during its animation is refused, and dieing
    // is reached only from damaged. feel and feel_q lead only to each other or to damaged.
    aiSystem->setAllowState("stop", "walk", "feel", "feel_q", "damaged", nullptr);
    aiSystem->setAllowState("walk", "stop", "feel", "feel_q", "damaged", nullptr);
    aiSystem->setAllowState("feel", "feel_q", "damaged", nullptr);
    aiSystem->setAllowState("feel_q", "feel", "damaged", nullptr);
    aiSystem->setAllowState("damaged", "stop", "walk", "dieing", nullptr);
    aiSystem->setAllowState("dieing", "stop", nullptr);

    aiSystem->setStateEnterCB("stop", [this] {
        changeAnimation("stop");
        return true;
    });
    aiSystem->setStateUpdateCB("stop", [this](float dt) { return decideIdle(dt); });
    aiSystem->setStateEnterCB("walk", [this] { return enterWalk(); });
    aiSystem->setStateEnterCB("feel", [this] {
        stopAllActionsByTag(kMoveTag);
        changeAnimation("stop", [] {});
        return true;
    });
    aiSystem->setStateEnterCB("feel_q", [this] {
        stopAllActionsByTag(kMoveTag);
        changeAnimation("feel", [] {});
        if (engine::Node* mark = EffectTemplete::questionMark()) {
            mark->setPosition(80, 0.8f * modelHeight());
            addChild(mark, 8000);
        }
        return true;
    });
    aiSystem->setStateEnterCB("damaged", [this] { return enterDamaged(); });
    aiSystem->setStateEnterCB("dieing", [this] { return enterDieing(); });
    // dieing is left only when a life remains: endDying then asks for stop, and this starts the
    // hidden wait before revive. On the last death the state stays, so no revival is scheduled.
    aiSystem->setStateEndCB("dieing", [this] {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kRevivalWait), engine::CallFunc::create([this] { revive(); })}));
        return true;
    });
}

// Runs on the steps of the stop state and decides every 0.5 s. Remainders 0 to 6999 of 10000 start
// a walk, a 70 % chance; otherwise the boss stands for another period.
bool BossBase::decideIdle(float dt) {
    killValue(decisionTimer, 1, dt);
    if (decisionTimer > 0) return true;
    decisionTimer = 0.5f;
    if (engine::Random::lrand48() % 10000 <= 6999) {
        const engine::Vec2 point = randomPointInStageArea();
        aiSystem->stateChange("walk", nullptr, {{"pos", Json(Json::array{point.x, point.y})}});
    }
    return true;
}

bool BossBase::enterWalk() {
    engine::Vec2 target;
    const Json& pos = aiSystem->getState("walk")->params["pos"];
    if (pos[0].is_number() && pos[1].is_number())
        target = engine::Vec2(float(pos[0].number_value()), float(pos[1].number_value()));
    faceTowards(target);
    // Every death makes it ten times as fast.
    const float secondsPerPoint = leftRegen > 2 ? 0.01f : leftRegen == 2 ? 0.001f : 0.0001f;
    // The time is per point of distance: a walk of 500 points takes 5 s with leftRegen at 3, 0.5 s
    // at 2 and 0.05 s at 1.
    moveTagged(target, secondsPerPoint, [this] {
        if (aiSystem) aiSystem->stateChange("stop", nullptr, {});
    });
    changeAnimation("walk");
    return true;
}

// The point is taken and stored on entry, not when the animation ends, so a close in between keeps
// the hit. Whether the boss dies is decided only at the end of the animation.
bool BossBase::enterDamaged() {
    stopAllActionsByTag(kMoveTag);
    if (engine::Node* attacker = aiSystem->getState("damaged")->enteredNode.get())
        facingLeft = getPositionX() > attacker->getPositionX();
    hp -= 1;
    updateHpGauge();
    saveRecord();
    changeAnimation("damaged", [this] {
        if (!aiSystem) return;
        if (hp <= 0) {
            aiSystem->stateChange("dieing", nullptr, {});
        } else {
            // Zero lets the next stop step decide at once instead of waiting out the old period.
            decisionTimer = 0;
            aiSystem->stateChange("stop", nullptr, {});
        }
    });
    return true;
}

bool BossBase::enterDieing() {
    changeAnimation("die", [] {});
    showDieingMessage();
    runDyingBlink();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.1f), engine::CallFunc::create([this] { endDying(); })}));
    return true;
}

// Runs 1.1 s after dieing began. leftRegen starts at 3, so two deaths lead to a revival (3 to 2,
// then 2 to 1) and the third (1 to 0) ends the boss.
void BossBase::endDying() {
    leftRegen -= 1;
    if (leftRegen < 1) {
        PlayerManager::getInstance()->message("hunt_mob", this);
        EnemyManager::getInstance()->addDestroyList(this);
        // An empty list tells the next start of this stage that its boss is beaten.
        GameApplication::setStagingBossJson({{"boss_list", Json(Json::array{})}});
        return;
    }
    // Refilled before the save, so a close during the wait brings the boss back with full points
    // and one life fewer.
    hp = maxHp;
    saveRecord();
    setVisible(false);
    // Ends dieing and so starts the wait for revive. The boss is then in stop though hidden, which
    // is why taps and idle talk also test isVisible.
    if (aiSystem) aiSystem->stateChange("stop", nullptr, {});
}

void BossBase::saveRecord() {
    // Written as it changes, so that a close or kill at any moment brings the
    // boss back as it stood. Once the stage is cleared its record is gone for
    // good: a hit still landing then must not bring it back for the next stage.
    if (StageView::current().clearCountDown() != 0) return;
    EnemyManager::getInstance()->saveBossJsonToUserDefault();
}

void BossBase::revive() {
    // endDying refilled hp without redrawing, so the gauge is brought up to date before the boss
    // shows again.
    updateHpGauge();
    setVisible(true);
    if (modelSprite) modelSprite->runAction(engine::FadeIn::create(1));
    const std::string line = TalkBox::chooseLine(modelId, "idle_ments");
    if (!line.empty()) showTalkBox(line);
}

void BossBase::setTouchListener() {
    listenForPick(this, [this] {
        if (aiSystem && isVisible() && stateIs("stop", "walk"))
            PlayerManager::getInstance()->message("touch_up", this);
    });
}

void BossBase::updateHpGauge() {
    if (!hpGauge) return;
    hpGauge->clear();
    hpGauge->drawSolidRect({-75, 0}, {75, 16}, engine::Color4F(1, 1, 1, 1));
    // At 10 of 20 points the ratio is 0.5 and the red bar runs from -72 to -1.5; at full points it
    // ends at 72. A zero maxHp gives an empty gauge instead of a division by zero.
    const float ratio = maxHp != 0 ? hp / maxHp : 0;
    if (ratio > 0)
        hpGauge->drawSolidRect({150 * 0.02f - 75, 16 * 0.2f}, {150 * 0.98f * ratio - 75, 16 * 0.8f},
                               engine::Color4F(1, 0, 0, 1));
}

void BossBase::update(float dt) {
    UnitBase::update(dt);
    if (aiSystem) aiSystem->update(dt);
    if (hpGauge) hpGauge->setScaleX(facingLeft ? 1.0f : -1.0f);
    talkBoxProcess(dt);
    if (talkBox) TalkBox::place(talkBox, *this);
}

void BossBase::talkBoxProcess(float dt) {
    if (!aiSystem) return;
    TalkBox::idleStep(*this, talkBox, talkTimer, isVisible() && stateIs("stop", "walk"), dt);
}

void BossBase::showTalkBox(std::string line) {
    TalkBox::show(*this, talkBox, talkTimer, line);
}

void BossBase::removeTalkBox() {
    TalkBox::remove(talkBox);
}

void BossBase::showDieingMessage() {
    TalkBox::showDying(*this, talkBox, talkTimer);
}
