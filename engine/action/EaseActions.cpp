/*
 * Plays an inner action with its progress bent by a curve, while start and stop are passed
 * straight on. Each create() rejects a null inner action first, since initWithAction() reads its
 * duration so that wrapper and inner action last equally long. The subclasses differ only in the
 * curve their ease() returns.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

namespace engine {
void ActionEase::initWithAction(ActionInterval* inner) {
    inner_ = inner;
    initWithDuration(inner->getDuration());
    autorelease();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is pinned to exactly 1, so rounding in a curve can't leave the inner action short of
    // its end state.
    inner_->update(t >= 1 ? 1 : ease(t));
}

float EaseIn::curve(float t, float rate) {
    return std::pow(t, rate);
}

float EaseOut::curve(float t, float rate) {
    return std::pow(t, 1 / rate);
}

float EaseInOut::curve(float t, float rate) {
    t *= 2;
    // With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875;
    // the halves meet at 0.5.
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float EaseBackOut::curve(float t) {
    const float overshoot = 1.70158f;
    t -= 1;
    // The result passes 1 before settling: t = 0.5 gives about 1.088, so the inner action must
    // cope with progress above 1.
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

float EaseBounceOut::curve(float t) {
    // Since 7.5625 is 2.75 squared, this piece reaches 1 at t = 1 / 2.75. The later pieces are the
    // same parabola shifted, each starting and ending at 1 and dipping to 0.75, 0.9375 and
    // 0.984375.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    if (!inner) return nullptr;
    auto* ease = new EaseIn();
    ease->rate_ = rate;
    ease->initWithAction(inner);
    return ease;
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    if (!inner) return nullptr;
    auto* ease = new EaseOut();
    ease->rate_ = rate;
    ease->initWithAction(inner);
    return ease;
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    if (!inner) return nullptr;
    auto* ease = new EaseInOut();
    ease->rate_ = rate;
    ease->initWithAction(inner);
    return ease;
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* ease = new EaseBackOut();
    ease->initWithAction(inner);
    return ease;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* ease = new EaseBounceOut();
    ease->initWithAction(inner);
    return ease;
}

}  // namespace engine
