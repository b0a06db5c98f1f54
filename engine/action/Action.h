#pragma once
// Action: a change applied to a node over time, run by the ActionManager.
//
// Lifecycle: the manager calls startWithTarget(node) when the action is run,
// step(dt) once per frame, and stop() once isDone() is true or the action is
// removed. An action holds its target without owning it (the manager retains
// the target while the action runs). Actions are counted references;
// `create()` factories return autoreleased objects that the manager (or an
// enclosing action) retains.
//
// Timing is exact: an interval action of duration d is done after d seconds of
// dt, whatever the frame cut; its last update() is update(1).
#include "engine/base/Ref.h"
#include "engine/base/TimeTolerance.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies the state at normalised time t (0 to 1; eases may overshoot).
    virtual void update(float t) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    // Seconds from now during which its steps leave the target exactly as
    // it is (a pause); 0 when the next step may change it, which is what an
    // action that does not know says. A run loop with nothing else to do may
    // sleep that long.
    [[nodiscard]] virtual double secondsUntilChange() const { return 0; }

    [[nodiscard]] Node* getTarget() const { return target_; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

// An action with a fixed duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return duration_; }
    // The same as secondsUntilChange, for the action played at `time`
    // seconds into it (composite actions drive their parts by time).
    [[nodiscard]] virtual double quietSecondsFrom(double time) const {
        (void)time;
        return 0;
    }

protected:
    float duration_ = 0;
};

// An action spread over its duration: step() accumulates time and calls
// update() with the elapsed fraction.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] double secondsUntilChange() const override { return quietSecondsFrom(elapsed_); }

protected:
    void initWithDuration(float duration);

private:
    double elapsed_ = 0;
};

// An action that happens at once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace engine
