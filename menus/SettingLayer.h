#pragma once
// SettingLayer: the settings screen: music, sound and push switches, how-to pages and credits. Opened by the top menu as a layer over it; it removes
// itself with its own back button.
//
// For now it cannot be made, so the top menu stays as it is.
#include "engine/scene/LayerColor.h"

class SettingLayer : public engine::LayerColor {
public:
    // Null when the screen cannot be made.
    static SettingLayer* create();
    bool init() override;

protected:
    SettingLayer() = default;
};
