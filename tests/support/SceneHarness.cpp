/*
 * Drives the engine frame by frame without real time or a real device. Every helper that needs
 * time to pass goes through stepFrames(), which moves the test clock and runs the Director's main
 * loop; the touch helpers queue one event and then step one frame, so its effects can be checked
 * when the call returns. Node searches share one recursive walk, forEachNode().
 */
#include "tests/support/SceneHarness.h"

#include <cmath>

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace testing_support {

using engine::Director;

SceneHarness::SceneHarness() {
    // Whatever an earlier test or the test's own set-up left behind goes.
    engine::SingletonRegistry::destroyAll();
    engine::Clock::setNowForTesting(kStartTime);
    // Nine hours ahead of UTC, so a test starts at 09:00 local time on 1 January 2026 whatever the
    // machine's time zone is.
    engine::Clock::setUtcOffsetForTesting(9 * 3600);
    engine::Random::seed(12345);
    Director* director = Director::getInstance();
    director->setFrameSize({375, 667});
    director->setDesignResolutionSize(750, 1334);
}

SceneHarness::~SceneHarness() {
    engine::SingletonRegistry::destroyAll();
}

void SceneHarness::run(engine::Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    stepFrames(1);
}

engine::Scene* SceneHarness::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    run(scene);
    return scene;
}

engine::Scene* SceneHarness::runningScene() const {
    return Director::getInstance()->getRunningScene();
}

void SceneHarness::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run by this frame already reads the new time.
        engine::Clock::advanceForTesting(dt);
        Director::getInstance()->mainLoop(dt);
    }
}

void SceneHarness::stepSeconds(double seconds) {
    // 0.05 s is 3 frames; 0.03 s is 1.8 frames and becomes 2.
    stepFrames(int(std::lround(seconds / kFrameDt)));
}

void SceneHarness::touchDown(engine::Vec2 at, int id) {
    Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, at);
    stepFrames(1);
}

void SceneHarness::touchMove(engine::Vec2 to, int id) {
    Director::getInstance()->queueTouch(engine::TouchPhase::Moved, id, to);
    stepFrames(1);
}

void SceneHarness::touchUp(engine::Vec2 at, int id) {
    Director::getInstance()->queueTouch(engine::TouchPhase::Ended, id, at);
    stepFrames(1);
}

void SceneHarness::tap(engine::Vec2 at) {
    touchDown(at);
    touchUp(at);
}

// The moves are evenly spaced and the last lands on `to`: from x = 0 to x = 100 in 5 moves gives
// 20, 40, 60, 80, 100. With the touch down and up that takes 7 frames. With `moves` 0 the loop is
// skipped, so nothing is divided by zero.
void SceneHarness::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    touchDown(from);
    for (int i = 1; i <= moves; ++i) touchMove(from + (to - from) * (float(i) / float(moves)));
    touchUp(to);
}

// A null root stands for the running scene; with no scene either, nothing is visited. A parent is
// visited before its children.
void SceneHarness::forEachNode(engine::Node* root, const std::function<void(engine::Node*)>& visit) const {
    if (!root) root = runningScene();
    if (!root) return;
    visit(root);
    for (engine::Node* child : root->getChildren()) forEachNode(child, visit);
}

engine::Node* SceneHarness::findByTag(int tag, engine::Node* root) const {
    engine::Node* found = nullptr;
    forEachNode(root, [&](engine::Node* node) {
        // The walk cannot stop early, so the check on `found` is what keeps the first match rather
        // than the last.
        if (!found && node->getTag() == tag) found = node;
    });
    return found;
}

engine::Node* SceneHarness::findByName(const std::string& name, engine::Node* root) const {
    engine::Node* found = nullptr;
    forEachNode(root, [&](engine::Node* node) {
        if (!found && node->getName() == name) found = node;
    });
    return found;
}

}  // namespace testing_support
