/*
 * Tracks an action's target and turns frame time into update() calls: intervals pass a growing
 * fraction, instants pass 1 in their first step.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    // Clearing the target is what lets ActionManager::addAction accept this action again.
    target_ = nullptr;
}

void ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // The same tolerance as in isDone() makes the finishing step send exactly 1; the zero-duration
    // test also avoids dividing by zero.
    if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) {
        update(1);
    } else {
        update(float(elapsed_ / duration_));
    }
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace engine
