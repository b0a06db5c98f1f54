#pragma once
// SceneHarness: the light fixture for node, action and touch tests - a fresh
// Director (design 750 x 1334 on a 375 x 667 window), a fixed clock and a
// seeded random source, and nothing else: no writable folder, no save store,
// no resources, no backend (so no pictures decode and no labels draw; use
// Harness for those).
//
// Construction resets every single instance first; destruction resets them
// again, so tests never share state. Frames are stepped with a fixed dt;
// touches are given in design coordinates and delivered at the start of the
// next frame, as the backend does.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Scene;
}

namespace testing_support {

inline constexpr float kFrameDt = 1.0f / 60.0f;
inline constexpr double kStartTime = 1767225600.0;  // 2026-01-01 00:00:00 UTC

class SceneHarness {
public:
    SceneHarness();
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Runs the scene (replacing any) and steps one frame so it is running.
    void run(engine::Scene* scene);
    // A fresh running scene to put test nodes in.
    engine::Scene* runEmptyScene();
    [[nodiscard]] engine::Scene* runningScene() const;

    // Steps frames of `dt` seconds; the clock advances with them.
    void stepFrames(int frames, float dt = kFrameDt);
    // Steps whole frames of kFrameDt until `seconds` have passed (rounded
    // to the nearest frame).
    void stepSeconds(double seconds);

    // Touches, delivered at the next step (these step one frame after each event).
    void touchDown(engine::Vec2 at, int id = 0);
    void touchMove(engine::Vec2 to, int id = 0);
    void touchUp(engine::Vec2 at, int id = 0);
    void tap(engine::Vec2 at);
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 5);

    // Depth-first searches of the running scene (or `root`).
    [[nodiscard]] engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
    [[nodiscard]] engine::Node* findByName(const std::string& name, engine::Node* root = nullptr) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> findAll(engine::Node* root = nullptr) const {
        std::vector<T*> found;
        forEachNode(root, [&found](engine::Node* node) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        });
        return found;
    }
    void forEachNode(engine::Node* root, const std::function<void(engine::Node*)>& visit) const;
};

}  // namespace testing_support
