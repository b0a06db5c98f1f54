#pragma once
// TutorialScene (minimal stand-in): only the check the units make, whether
// the tutorial is the running scene. The full tutorial replaces this file.
#include "engine/scene/LayerColor.h"

class TutorialScene : public engine::LayerColor {
public:
    // True when the running scene's layer is a TutorialScene.
    [[nodiscard]] static bool checkCurrentSceneClass();
};
