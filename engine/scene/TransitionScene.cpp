#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Autoreleased.h"
#include "engine/base/TimeTolerance.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Renderer.h"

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
    director().getEventDispatcher()->setEnabled(false);
    if (outScene_ && outSceneHandedOver_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    elapsed_ = 0;
    finished_ = false;
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            if (elapsed_ + kTimeEpsilon >= duration_) finish();
        },
        "transition");
}

void TransitionScene::finish() {
    unschedule("transition");
    finished_ = true;
}

void TransitionScene::onExit() {
    Scene::onExit();
    director().getEventDispatcher()->setEnabled(true);
    if (outScene_ && outSceneHandedOver_) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    // Replaced before it handed over (even when its own time ran out while
    // another transition covered it): the incoming scene never ran, so it
    // goes too.
    if (inScene_ && director().getRunningScene() != inScene_) {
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
    return autoreleasedIfInit(new TransitionFade(), [&](TransitionFade& transition) {
        if (!transition.initWithDuration(duration, scene)) return false;
        transition.fadeColor_ = color;
        return true;
    });
}

namespace {

// Over everything the scenes draw, whatever their global z-orders.
constexpr float kOverlayZ = std::numeric_limits<float>::max();

void fillScreen(Renderer& renderer, Size size, Color4B color) {
    if (color.a == 0) return;
    Vertex v[6] = {
        {{0, 0}, color, {}}, {{size.width, 0}, color, {}},           {{size.width, size.height}, color, {}},
        {{0, 0}, color, {}}, {{size.width, size.height}, color, {}}, {{0, size.height}, color, {}}};
    renderer.drawTriangles(nullptr, v, AffineTransform::IDENTITY, kOverlayZ);
}

uint8_t alphaOf(float fraction) {
    return uint8_t(std::clamp(fraction, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void TransitionFade::visit(Renderer& renderer, const DrawState& parentState) {
    // The colour covers the outgoing scene over the first half and uncovers
    // the incoming one over the second.
    float progress = getProgress();
    bool firstHalf = progress < 0.5f;
    Scene* shown = firstHalf ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, parentState);
    float cover = firstHalf ? progress * 2 : (1 - progress) * 2;
    fillScreen(renderer, director().getWinSize(), Color4B(fadeColor_, alphaOf(cover)));
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return autoreleasedIfInit(new TransitionCrossFade(), [&](TransitionCrossFade& transition) {
        return transition.initWithDuration(duration, scene);
    });
}

void TransitionCrossFade::visit(Renderer& renderer, const DrawState& parentState) {
    if (getInScene()) getInScene()->visit(renderer, parentState);
    Scene* out = getOutScene();
    float progress = getProgress();
    if (!out || progress >= 1) return;
    // The outgoing scene fades as one picture; fading each of its nodes
    // would let them show through one another.
    // At the output's density, and no larger: a letterboxed output's bars
    // need no picture.
    Size design = renderer.getOutputDesignSize();
    float scale = renderer.getOutputScale();
    int w = int(std::lround(design.width * scale));
    int h = int(std::lround(design.height * scale));
    Rect area(Vec2::ZERO, design);
    if (w > 0 && h > 0 &&
        (!target_ || target_->getPixelsWide() != w || target_->getPixelsHigh() != h ||
         !renderer.beginTarget(target_.get(), area, {0, 0, 0, 0}))) {
        target_ = renderer.createTargetTexture(w, h);
        if (target_ && !renderer.beginTarget(target_.get(), area, {0, 0, 0, 0})) target_ = nullptr;
    }
    if (!target_) {
        // No off-screen pictures here: cut over at half time instead.
        if (progress < 0.5f) out->visit(renderer, parentState);
        return;
    }
    out->visit(renderer, parentState);
    renderer.endTarget(false);
    TexturedQuad quad;
    quad.texture = target_.get();
    quad.textureRect = Rect(0, 0, float(w), float(h));
    quad.quad = area;
    quad.color = {255, 255, 255, alphaOf(1 - progress)};
    renderer.drawQuad(quad, AffineTransform::IDENTITY, kOverlayZ);
}

}  // namespace engine
