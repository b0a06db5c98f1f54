#pragma once
// TitleScreenMaker: how the menus reach the title screen (the top menu's
// title button), which the program's top layer makes.
//
// The program installs the maker once at launch as
// UpwardCalls<TitleScreenMaker> (a test fixture does the same). make() gives
// a new autoreleased scene, or null without a maker or when the scene cannot
// be made; the caller then stays where it is. Main thread only.
#include <functional>

#include "common/UpwardCalls.h"

namespace engine {
class Scene;
}

struct TitleScreenMaker {
    std::function<engine::Scene*()> titleScreen;

    [[nodiscard]] static engine::Scene* make();
};
