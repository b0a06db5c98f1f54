#pragma once
// The scene the launch runs first: the title screen, or the scene the
// program was asked to start with (`--start`, with or without `--watch`).
//
// The command line chooses it before the launch by installing
// UpwardCalls<FirstSceneMaker>; with none installed the launch (and the
// menus' title button, which comes here too) opens the title.
#include <functional>
#include <string>

#include "common/UpwardCalls.h"

namespace engine {
class Scene;
}

struct FirstSceneMaker {
    // A new autoreleased scene; null when it cannot be made. Whatever it
    // refers to must outlive the launch.
    std::function<engine::Scene*()> firstScene;

    // The maker that opens `path` (see StartScene.h) instead of the title.
    [[nodiscard]] static FirstSceneMaker opening(std::string path);
};

// A new autoreleased scene; null when it cannot be made.
engine::Scene* createFirstScene();
