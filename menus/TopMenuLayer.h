#pragma once
// TopMenuLayer: the menu the main scene's album button opens over the stage.
// It offers the four albums, the settings and a way back to the title, and
// blocks every touch to what lies beneath while it is open.
//
// Created and added by the main scene; it lives until its back button
// removes it or its title button replaces the scene. The screens it opens
// become its children, so they cover it and go with it. Main thread only.
#include <functional>

#include "engine/scene/LayerColor.h"

class TopMenuLayer : public engine::LayerColor {
public:
    static constexpr const char* kFolder = "res/Stage/GUI/Menu/";
    static constexpr int kPanelTag = 201;
    static constexpr float kTitleFadeSeconds = 1;

    // Null only when the base layer cannot be made; a missing picture leaves
    // that piece out.
    static TopMenuLayer* create();
    bool init() override;

    // Adds the screen as a child when it could be made; otherwise the menu
    // stays as it is.
    void openScreen(engine::Node* screen);

protected:
    TopMenuLayer() = default;
};
