#pragma once
// Animation: frames shown in turn, each for `delayPerFrame` seconds, `loops`
// times. Animate: the action that plays an Animation on a Sprite. It shows the
// first frame as soon as it starts and frame k from k * delay on; it ends after
// frames * delay * loops seconds. An empty frame list still takes no time and
// changes nothing. On a target that is not a Sprite it only takes its time.
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops = 1);
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    [[nodiscard]] float getDelayPerUnit() const { return delayPerFrame_; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    [[nodiscard]] float getDuration() const { return delayPerFrame_ * float(frames_.size()) * float(loops_); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerFrame_ = 0;
    unsigned loops_ = 1;
};

class Animate : public ActionInterval {
public:
    // Returns null when animation is null.
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    void showFrame(size_t index);
    RefPtr<Animation> animation_;
    size_t shown_ = 0;
    bool anyShown_ = false;
};

}  // namespace engine
