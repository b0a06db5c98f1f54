#pragma once
// AiStateBase: the AI of one mob or of the player's form - a small state
// machine over eUnitAiState whose allowed changes come from a transition
// table (EnemyAiState and PlayerAiState each have their own).
//
// Ownership: the owner unit creates its AI state in init, deletes it with
// itself, and sets itself as `parents` (not owned). The AI state holds a
// counted reference to its current target node (a bare node marking a walk
// target, the mob to approach or attack, or the attacker that hit this mob)
// until the next allowed change replaces it or releaseAiTarget() drops it.
// Main thread only; callbacks at the end of moves and animations call
// changeState like any other request.
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "units/eUnitAiState.h"

class UnitBase;

// The decision timer all AI states of one kind share. It runs once per
// frame however many units step it, so the whole stage decides at most once
// per period.
struct SharedDecisionTimer {
    float secondsLeft = 0;
    unsigned long lastFrame = ~0UL;
};

class AiStateBase {
public:
    AiStateBase() = default;
    virtual ~AiStateBase() = default;
    AiStateBase(const AiStateBase&) = delete;
    AiStateBase& operator=(const AiStateBase&) = delete;

    // The per-frame step: runs updateState(dt).
    virtual void update(float dt);
    // Asks for a change. False, changing nothing at all, when the table
    // refuses it; otherwise target (when not null) becomes the target, the
    // state's entry actions run and the state is recorded, even when those
    // actions found nothing to do.
    virtual bool changeState(eUnitAiState state, engine::Node* target) = 0;
    // The idle decision (wander or re-stand); returns the current state.
    virtual eUnitAiState updateState(float dt) = 0;

    void setParents(UnitBase* owner) { parents = owner; }
    // A null target changes nothing.
    void setAiTarget(engine::Node* target);
    void releaseAiTarget() { aiTarget = engine::RefPtr<engine::Node>(); }

    eUnitAiState prevState = AI_STOP;
    eUnitAiState nowState = AI_STOP;
    UnitBase* parents = nullptr;
    engine::RefPtr<engine::Node> aiTarget;

protected:
    // The common head of changeState: true when the table allows the change,
    // after taking the new target (the new reference is taken before the old
    // one is given up, so passing the current target again is safe).
    bool acceptChange(const unsigned char* table, eUnitAiState state, engine::Node* target);
    // The shape both idle decisions share: counts the kind's shared timer
    // down and, when it has run out and the unit stands, walks with a chance
    // of walkBelow in 10000 or re-stands otherwise.
    eUnitAiState decideIdle(SharedDecisionTimer& sharedTimer, float period, long walkBelow, float dt);
    // The walk both kinds share: towards the target (nothing without one),
    // standing again on arrival.
    void enterWalk(float secondsPerPoint);
};
