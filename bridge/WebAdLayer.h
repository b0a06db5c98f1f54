#pragma once
// WebAdLayer: the native ad panel in the lower middle of the stage - an ad
// fetched from the native-ad service, shown with its picture, and opened in
// the browser when tapped.
//
// For now it asks for no ad and stays hidden.
#include "engine/scene/LayerColor.h"

class WebAdLayer : public engine::LayerColor {
public:
    static constexpr float kWidth = 300;
    static constexpr float kHeight = 180;

    // Null when the layer cannot be made.
    static WebAdLayer* create();
    bool init() override;

    void requestAd();
    bool buildAd();

protected:
    WebAdLayer() = default;
};
