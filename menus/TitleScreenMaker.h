#pragma once
// TitleScreenMaker: how the menus reach the title screen (the top menu's
// title button), which the program's top layer makes.
//
// The program registers the maker once at start-up (a test fixture does the
// same); install() replaces it, an empty one makes nothing. make() gives a new
// autoreleased scene, or null without a maker or when the scene cannot be
// made; the caller then stays where it is. Main thread only.
#include <functional>

namespace engine {
class Scene;
}

class TitleScreenMaker {
public:
    static void install(std::function<engine::Scene*()> maker);
    [[nodiscard]] static engine::Scene* make();
};
