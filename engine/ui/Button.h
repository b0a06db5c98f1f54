#pragma once
// Button: an image button. Three pictures - normal, pressed and disabled -
// of which only the normal one is required; the pressed look falls back to
// the normal picture and the disabled look to the normal picture too.
// Pictures are files (through the texture cache) or sprite-frame names.
//
// The content size is the normal picture's size; the pictures sit centred
// in it. With the pressed action on (zoom on press), the shown picture grows
// to 1 + zoom scale (0.1 by default) over 0.05 s while pressed and shrinks
// back over 0.05 s on release; the button's own scale and its hit area do
// not change. Touches: as every widget (Widget.h) - a button is
// touch-enabled, swallows what it claims and reports ENDED on a release
// over it; a disabled or hidden button claims nothing.
// Created autoreleased; owned by the tree once added.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;
class SpriteFrame;

class Button : public Widget {
public:
    enum class TextureResType { LOCAL, PLIST };

    // A button without pictures (size 0 until one is loaded).
    static Button* create();
    // Null when the normal picture cannot be loaded; a pressed or disabled
    // picture that cannot be loaded is left out (its fallback is used).
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);

    bool init() override;

    // Each returns false, keeping the old picture, when the new one cannot be
    // loaded; an empty name removes the picture (not the normal one).
    bool loadTextureNormal(const std::string& image, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& image, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& image, TextureResType type = TextureResType::LOCAL);
    // Pictures already at hand; null removes (not the normal one).
    void setNormalFrame(SpriteFrame* frame);
    void setPressedFrame(SpriteFrame* frame);
    void setDisabledFrame(SpriteFrame* frame);

    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    [[nodiscard]] bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }

    // The picture nodes (null when that picture is absent), for tests and layout.
    [[nodiscard]] Sprite* getRendererNormal() const { return normal_; }
    [[nodiscard]] Sprite* getRendererPressed() const { return pressed_; }
    [[nodiscard]] Sprite* getRendererDisabled() const { return disabled_; }
    // The picture now showing.
    [[nodiscard]] Sprite* getShownRenderer() const;

    void setContentSize(const Size& size) override;

protected:
    Button() = default;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    static constexpr int kZoomActionTag = 0x42544e;  // private to the picture nodes
    static constexpr float kZoomDuration = 0.05f;

    void setFrame(Sprite*& slot, SpriteFrame* frame, int zOrder);
    void show(Sprite* shown, float scale, bool animate);
    void placeRenderers();

    Sprite* normal_ = nullptr;  // children; owned by the tree
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace engine
