/*
 * Runs actions built from other actions by turning the time of the whole into the local time of
 * its parts. update() scales its 0..1 progress back to seconds, ends the parts that this time has
 * passed and hands a running one its own 0..1 progress; the endless repeat counts seconds in
 * step() instead. A part may stop the whole from inside its last update, so target_ is tested
 * again after each finish(). The quiet spans work from the same local times.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Brings an action to its end state: the last update() and stop().
void finish(FiniteTimeAction* action) {
    action->update(1);
    action->stop();
}

// A part of no length counts as complete, which also avoids a division by zero. One that
// kTimeEpsilon lets in a hair early has a negative elapsed time, and the clamp makes that 0.
float fraction(double elapsed, double duration) {
    if (duration <= 0) return 1;
    return float(std::clamp(elapsed / duration, 0.0, 1.0));
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// A part starts at the sum of the durations before it: parts of 0.3 s, 0 s and 0.2 s start at 0,
// 0.3 and 0.3, and the whole lasts 0.5 s.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double start = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        sequence->parts_.push_back({action, start});
        start += action->getDuration();
    }
    sequence->initWithDuration(float(start));
    sequence->autorelease();
    return sequence;
}

// Only the flags are reset here. update() starts a part when the time reaches it, so a part that
// reads its start value from the target sees what the earlier parts left.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) {
        part.started = false;
        part.finished = false;
    }
}

// Finished parts were already stopped by finish() and later ones have not started, so only the
// part under way is ended. Clearing started keeps a second stop() from reaching it again.
void Sequence::stop() {
    for (Part& part : parts_) {
        if (part.started && !part.finished) part.action->stop();
        part.started = false;
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    double now = t >= 1 ? getDuration() : double(t) * getDuration();
    // One call can pass several parts. With parts of 0.3 s and 0.2 s, a jump from 0.2 s to 0.4 s
    // ends the first, starts the second and updates it with 0.1 / 0.2 = 0.5.
    for (Part& part : parts_) {
        if (part.finished) continue;
        double end = part.start + part.action->getDuration();
        bool reached = now + kTimeEpsilon >= part.start;
        if (!reached) break;
        if (!part.started) {
            part.started = true;
            part.action->startWithTarget(target);
        }
        if (now + kTimeEpsilon >= end) {
            finish(part.action.get());
            // A part may have stopped the whole sequence (a call that removes
            // the node and its actions); it is marked finished only now, so
            // that stop() ends it too when it is itself made of parts.
            if (!target_) return;
            part.finished = true;
            continue;
        }
        part.action->update(fraction(now - part.start, part.action->getDuration()));
        break;
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        spawn->parts_.push_back({action});
        duration = std::max(duration, action->getDuration());
    }
    spawn->initWithDuration(duration);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) {
        part.finished = false;
        part.action->startWithTarget(target);
    }
}

// The parts were all started together, so those not finished are still running. A part that stops
// the spawn from its own last update is not yet marked, so its stop() runs here and again in
// finish().
void Spawn::stop() {
    for (Part& part : parts_) {
        if (!part.finished) part.action->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = t >= 1 ? getDuration() : double(t) * getDuration();
    for (Part& part : parts_) {
        if (part.finished) continue;
        double duration = part.action->getDuration();
        if (now + kTimeEpsilon >= duration) {
            finish(part.action.get());
            if (!target_) return;  // stopped by the part, as in Sequence::update
            part.finished = true;
        } else {
            part.action->update(fraction(now, duration));
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) return nullptr;
    auto* repeat = new Repeat();
    repeat->inner_ = inner;
    repeat->times_ = times;
    // Zero times gives a zero duration, and update() then never starts the inner action.
    repeat->initWithDuration(inner->getDuration() * float(times));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    double innerDuration = inner_->getDuration();
    double now = t >= 1 ? getDuration() : double(t) * getDuration();
    // With a 0.5 s inner action and 3 times, a first call at t = 0.8 means 1.2 s: two passes run
    // in full and the third is updated with 0.4. An inner action of no length gets through its
    // passes in one call.
    while (completed_ < times_) {
        double passStart = completed_ * innerDuration;
        if (!innerRunning_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        if (now + kTimeEpsilon >= passStart + innerDuration) {
            finish(inner_.get());
            innerRunning_ = false;
            ++completed_;
            if (!target_) return;
            continue;
        }
        inner_->update(fraction(now - passStart, innerDuration));
        return;
    }
}

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    if (!inner) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->inner_ = inner;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target) return;
    double duration = inner_->getDuration();
    if (duration <= 0) {
        finish(inner_.get());
        // The inner action is left started, so that finish() in the next frame finds it with a
        // target.
        if (target_) inner_->startWithTarget(target);
        return;
    }
    elapsed_ += dt;
    // A long frame can hold several passes: with 0.5 s passes and 1.2 s elapsed, two end here and
    // the inner action is then updated with 0.2 / 0.5 = 0.4. The max() keeps elapsed_ from going
    // negative when the tolerance ends a pass early.
    while (elapsed_ + kTimeEpsilon >= duration) {
        elapsed_ = std::max(0.0, elapsed_ - duration);
        finish(inner_.get());
        if (!target_) return;
        inner_->startWithTarget(target);
    }
    inner_->update(fraction(elapsed_, duration));
}

// The quiet spans below stop at the first part that may change the target
// and never look past the end of a pass: what comes after is the next
// frame's question.
double Sequence::quietSecondsFrom(double time) const {
    // This walks forward over parts that stay quiet to their end. With a 0.3 s delay before a part
    // that has no quiet span, time 0.1 gives 0.2.
    double at = time;
    for (const Part& part : parts_) {
        if (part.finished) continue;
        const double end = part.start + part.action->getDuration();
        const double local = std::max(0.0, at - part.start);
        const double quiet = part.action->quietSecondsFrom(local);
        // A part of no length ends where it starts and cannot pass this test, hence the separate
        // one below.
        if (part.start + local + quiet + kTimeEpsilon < end) return at + quiet - time;
        at = end;
        // An instant part happens as the span reaches it.
        if (part.action->getDuration() <= 0 && quiet <= 0) return at - time;
    }
    return at - time;
}

double Spawn::quietSecondsFrom(double time) const {
    double quiet = std::max(0.0, double(getDuration()) - time);
    for (const Part& part : parts_) {
        if (!part.finished) quiet = std::min(quiet, part.action->quietSecondsFrom(time));
    }
    return quiet;
}

double Repeat::quietSecondsFrom(double time) const {
    const double innerDuration = inner_->getDuration();
    if (innerDuration <= 0 || completed_ >= times_) return 0;
    // This is the time inside the current pass: with 0.5 s passes, two of them completed, time 1.2
    // gives 0.2, so the answer is at most 0.3.
    const double local = std::max(0.0, time - completed_ * innerDuration);
    return std::min(inner_->quietSecondsFrom(local), std::max(0.0, innerDuration - local));
}

double RepeatForever::secondsUntilChange() const {
    const double duration = inner_->getDuration();
    if (duration <= 0) return 0;
    return std::min(inner_->quietSecondsFrom(elapsed_), std::max(0.0, duration - elapsed_));
}

}  // namespace engine
