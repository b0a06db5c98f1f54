#pragma once
// Actions made of actions: a sequence, a spawn (all at once), a fixed number
// of repeats and repeating forever. They retain their parts.
//
// Time is handed on exactly: when a part ends inside a frame, the rest of that
// frame's time goes to the next part (or the next pass), and instant parts run
// when the time reaches them, so a sequence of a 0.3 s and a 0.2 s move ends
// after 0.5 s of dt however the frames fall.
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null parts are skipped; an empty list gives an action that does nothing.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] double quietSecondsFrom(double time) const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double start = 0;
        bool started = false;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] double quietSecondsFrom(double time) const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

// Plays the inner action `times` times in a row.
class Repeat : public ActionInterval {
public:
    // Returns null when inner is null.
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] double quietSecondsFrom(double time) const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Plays the inner action again and again; never done. An inner action of
// zero duration runs once per frame.
class RepeatForever : public Action {
public:
    // Returns null when inner is null.
    static RepeatForever* create(FiniteTimeAction* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] double secondsUntilChange() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0;
};

}  // namespace engine
