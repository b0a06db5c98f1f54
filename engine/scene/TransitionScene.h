#pragma once
// TransitionScene: a scene that stands in while one scene gives way to another.
//
// Director::replaceScene(transition) runs it: the outgoing scene stops
// hearing touches at once, the incoming scene enters (onEnter) at the start,
// and after the duration the incoming scene becomes the running scene
// (onEnterTransitionDidFinish) while the outgoing one exits and is cleaned up.
// Touches are off for the whole transition. Drawing: TransitionFade shows the
// outgoing scene covered by a colour growing opaque over the first half, then
// the incoming scene uncovered over the second; TransitionCrossFade blends
// the outgoing scene out over the incoming one.
#include "engine/base/RefPtr.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    [[nodiscard]] Scene* getInScene() const { return inScene_.get(); }
    [[nodiscard]] Scene* getOutScene() const { return outScene_.get(); }
    [[nodiscard]] float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    [[nodiscard]] float getProgress() const;
    // True once its time has run out; the Director then hands over to the
    // incoming scene at its next scene-change step.
    [[nodiscard]] bool isFinished() const { return finished_; }

    // The Director calls this as the transition starts running, with the
    // scene it covers. handedOver: the transition exits and cleans up the
    // outgoing scene when it ends (a replace); otherwise it only draws it (a
    // push, where the scene stays on the Director's stack).
    void setOutScene(Scene* outScene, bool handedOver) {
        outScene_ = outScene;
        outSceneHandedOver_ = handedOver;
    }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    bool initWithDuration(float duration, Scene* inScene);

private:
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    bool outSceneHandedOver_ = true;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

class TransitionFade : public TransitionScene {
public:
    // Returns null when scene is null.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    void visit(Renderer& renderer, const DrawState& parentState) override;

private:
    Color3B fadeColor_;
};

class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    void visit(Renderer& renderer, const DrawState& parentState) override;

private:
    RefPtr<Texture2D> target_;  // the outgoing scene's picture
};

}  // namespace engine
