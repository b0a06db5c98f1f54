/*
 * Does all its work in a single update(), whatever progress is passed in. Nothing is recorded
 * between runs, so the same action can be played again inside a repeat.
 */
#include "engine/action/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    // Keep the function alive while it runs: it may stop this very action.
    RefPtr<CallFunc> self(this);
    // Calling an empty std::function would throw, so it is tested first; the local copy is the one
    // that runs.
    if (auto function = function_) function();
}

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    // The cleanup can stop the action that is running this call, which is why the composite
    // actions check their target again after finishing a part.
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace engine
