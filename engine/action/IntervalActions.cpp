/*
 * Moves a node's position, scale, rotation, opacity or color along with a progress value t.
 * create() stores the goal in an autoreleased object, startWithTarget() takes the node's current
 * value where one is needed, and update(t) works out the value for that t and writes it to the
 * node. startWithTarget() must come first, with a node that is not null. Apart from MoveBy, an
 * update depends on t and the stored values alone, not on earlier updates.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// An easing that overshoots can pass a t above 1: from 0 to 255, t = 1.1 gives 280.5, which would
// not fit a byte without the clamp. Fractions are cut off, so t = 0.5 gives 127.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float value = lerp(float(from), float(to), t);
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->autorelease();
    return action;
}

// Without this reset a second pass in a repeat would first take back the whole offset of the pass
// before.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = Vec2::ZERO;
}

// Only the difference since the last update is added, so moves made by others in between are kept.
// With a delta of 100, t = 0.25 and then 0.5 add 25 each.
void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 offset = delta_ * t;
    target_->setPosition(target_->getPosition() + (offset - previous_));
    previous_ = offset;
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

// The start is read now and not in create(), so inside a sequence the move sets off from where the
// earlier parts left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition({lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)});
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->factorX_ = scaleX;
    action->factorY_ = scaleY;
    action->autorelease();
    return action;
}

// The base call must come first, as it fills startX_ and startY_. Repeated passes compound: a
// factor of 2 takes a scale of 1.5 to 3, then to 6.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod leaves a turn between -360 and 360, and the two tests bring it to at most half a turn
    // either way. From 350 to 10 the difference is -340, which becomes 20, so the node turns on to
    // 370 and not back through 180.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = degrees;
    action->autorelease();
    return action;
}

// Reading the angle at every start lets repeated passes go on turning from where the last one
// ended.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->to_ = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

// Only the goal is fixed. The fade begins at the opacity the node has at the start, so a node
// already at 255 shows no change.
FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->to_ = 255;
    action->autorelease();
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->to_ = 0;
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->to_ = Color3B(red, green, blue);
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

// A delay leaves the target alone for all the time it has left: 2 s at time 0.5 gives 1.5, and a
// time past the end gives 0.
double DelayTime::quietSecondsFrom(double time) const {
    return std::max(0.0, double(getDuration()) - time);
}

}  // namespace engine
