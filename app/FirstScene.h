#pragma once
// The scene the launch runs first: the title screen, or the scene the
// program was asked to start with (`--start`, with or without `--watch`).
#include <functional>
#include <string>

namespace engine {
class Scene;
}

// A new autoreleased scene; null when it cannot be made.
engine::Scene* createFirstScene();

// Makes the launch open `path` (see StartScene.h) instead of the title; ""
// goes back to the title. Set before the launch.
void setFirstScenePath(std::string path);

// Makes the launch run what `maker` makes instead (a watched file's scene);
// an empty maker goes back to the title. Whatever the maker refers to must
// outlive the launch.
void setFirstSceneMaker(std::function<engine::Scene*()> maker);
