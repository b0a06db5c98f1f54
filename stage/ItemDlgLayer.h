#pragma once
// ItemDlgLayer: the item dialog, opened over the main scene by its item
// button. A translucent white layer over the screen that swallows every touch.
//
// For now it lists nothing: a tap anywhere closes it and shows the footer ad
// again, as closing the dialog does.
#include "engine/scene/LayerColor.h"

class ItemDlgLayer : public engine::LayerColor {
public:
    // Null when the layer cannot be made.
    static ItemDlgLayer* create();
    bool init() override;

    void showTab1();
    void showTab2();
    void makeTab1Child();
    void makeTab2Child();
    void refreshTab1();

protected:
    ItemDlgLayer() = default;
};
