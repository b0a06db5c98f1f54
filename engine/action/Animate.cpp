/*
 * Turns the action's progress into a frame index and puts that frame on the target sprite.
 * Starting shows frame 0; each update then finds a step counted over all loops, wraps it by the
 * frame count and passes it to showFrame(), which touches the sprite only when the index changes.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/TimeTolerance.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        // Null frames are dropped here, so they add nothing to the duration either.
        if (frame) animation->frames_.emplace_back(frame);
    }
    animation->delayPerFrame_ = std::max(0.0f, delayPerFrame);
    animation->loops_ = std::max(1u, loops);
    animation->autorelease();
    return animation;
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new Animate();
    animate->animation_ = animation;
    animate->initWithDuration(animation->getDuration());
    animate->autorelease();
    return animate;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgets the last run, so a replay sets frame 0 again even if shown_ is still 0.
    anyShown_ = false;
    showFrame(0);
}

void Animate::update(float t) {
    size_t count = animation_->getFrames().size();
    if (count == 0) return;
    size_t total = count * animation_->getLoops();
    // The last frame stays up at t = 1 rather than wrapping to the first. The
    // frame shown is the one whose time has come, with the engine's tolerance.
    double delay = animation_->getDelayPerUnit();
    double elapsed = double(t) * animation_->getDuration();
    // With 4 frames, a 0.1 s delay and 2 loops, t = 0.5 is 0.4 s, step 4, frame 0 of the second
    // loop. At t = 1 step 8 is cut to 7, frame 3. A zero delay goes straight to the last step.
    auto step = delay > 0 ? size_t(std::floor((elapsed + kTimeEpsilon) / delay)) : total - 1;
    step = std::min(step, total - 1);
    showFrame(step % count);
}

void Animate::showFrame(size_t index) {
    const auto& frames = animation_->getFrames();
    if (index >= frames.size() || (anyShown_ && index == shown_)) return;
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    sprite->setSpriteFrame(frames[index].get());
    shown_ = index;
    anyShown_ = true;
}

}  // namespace engine
