#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    inScene_ = inScene;
    return true;
}

float TransitionScene::getProgress() const {
    if (duration_ <= 0) return 1;
    return float(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    elapsed_ = 0;
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            if (elapsed_ + 1e-5 >= duration_) finish();
        },
        "transition");
}

void TransitionScene::finish() {
    unschedule("transition");
    finished_ = true;
    Director::getInstance()->finishTransition(this);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (outScene_) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    // Replaced before it ended: the incoming scene never ran, so it goes too.
    if (!finished_ && inScene_) {
        inScene_->onExit();
        inScene_->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    outScene_ = nullptr;
    inScene_ = nullptr;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->fadeColor_ = color;
    transition->autorelease();
    return transition;
}

void TransitionFade::visit(Renderer& renderer, const DrawState& parentState) {
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, parentState);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* transition = new TransitionCrossFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionCrossFade::visit(Renderer& renderer, const DrawState& parentState) {
    if (getInScene()) getInScene()->visit(renderer, parentState);
    if (getOutScene() && getProgress() < 1) getOutScene()->visit(renderer, parentState);
}

}  // namespace engine
