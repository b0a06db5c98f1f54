#pragma once
// Easings: wrappers that play an inner interval action on a bent time curve.
//   EaseIn(rate)     t^rate
//   EaseOut(rate)    t^(1/rate)
//   EaseInOut(rate)  (2t)^rate / 2 for the first half, 1 - (2 - 2t)^rate / 2 after
//   EaseBackOut      overshoots a little, then settles
//   EaseBounceOut    lands with decaying bounces
#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Takes the inner action and autoreleases this. REQUIRES: inner is not null.
    void initWithAction(ActionInterval* inner);
    [[nodiscard]] virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

class EaseIn : public ActionEase {
public:
    // Returns null when inner is null.
    static EaseIn* create(ActionInterval* inner, float rate);
    [[nodiscard]] static float curve(float t, float rate);

private:
    float ease(float t) const override { return curve(t, rate_); }
    float rate_ = 1;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    [[nodiscard]] static float curve(float t, float rate);

private:
    float ease(float t) const override { return curve(t, rate_); }
    float rate_ = 1;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    [[nodiscard]] static float curve(float t, float rate);

private:
    float ease(float t) const override { return curve(t, rate_); }
    float rate_ = 1;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    [[nodiscard]] static float curve(float t);

private:
    float ease(float t) const override { return curve(t); }
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    [[nodiscard]] static float curve(float t);

private:
    float ease(float t) const override { return curve(t); }
};

}  // namespace engine
