#pragma once
// The scene the launch runs first (the title screen).
namespace engine {
class Scene;
}

// A new autoreleased scene; null when it cannot be made.
engine::Scene* createFirstScene();
