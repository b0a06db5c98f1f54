#pragma once
// The scene the launch runs first: the title screen, or the scene the
// program was asked to start with (`--start`).
#include <string>

namespace engine {
class Scene;
}

// A new autoreleased scene; null when it cannot be made.
engine::Scene* createFirstScene();

// Makes the launch open `path` (see StartScene.h) instead of the title; ""
// goes back to the title. Set before the launch.
void setFirstScenePath(std::string path);
