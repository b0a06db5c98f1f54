/*
 * Shows one of up to three child sprites according to the press state. Loaders turn a name into a
 * frame, and the frame setters put it into a sprite slot, centre the pictures and ask for the
 * press look again. The press-state hooks choose a sprite and a scale and leave visibility and
 * zooming to show(). The slots are plain pointers to children, so they must be cleared when a
 * picture is removed.
 */
#include "engine/ui/Button.h"

#include "engine/action/IntervalActions.h"
#include "engine/base/Autoreleased.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

SpriteFrame* loadFrame(const std::string& image, Button::TextureResType type) {
    if (image.empty()) return nullptr;
    if (type == Button::TextureResType::PLIST)
        return SpriteFrameCache::getInstance().getSpriteFrameByName(image);
    Texture2D* texture = TextureCache::getInstance().addImage(image);
    if (!texture) return nullptr;
    return SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

}  // namespace

Button* Button::create() {
    return autoreleasedIfInit(new Button());
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    // Loaded before the button is made, so a missing normal picture leaves nothing half built.
    SpriteFrame* normal = loadFrame(normalImage, type);
    if (!normal) return nullptr;
    Button* button = create();
    if (!button) return nullptr;
    button->setNormalFrame(normal);
    button->loadTexturePressed(pressedImage, type);
    button->loadTextureDisabled(disabledImage, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTouchEnabled(true);
    return true;
}

bool Button::loadTextureNormal(const std::string& image, TextureResType type) {
    SpriteFrame* frame = loadFrame(image, type);
    if (!frame) return false;
    setNormalFrame(frame);
    return true;
}

bool Button::loadTexturePressed(const std::string& image, TextureResType type) {
    // Handled before loadFrame(), which also answers null for an empty name; there, null would
    // count as a failed load and keep the old picture.
    if (image.empty()) {
        setPressedFrame(nullptr);
        return true;
    }
    SpriteFrame* frame = loadFrame(image, type);
    if (frame) setPressedFrame(frame);
    return frame != nullptr;
}

bool Button::loadTextureDisabled(const std::string& image, TextureResType type) {
    if (image.empty()) {
        setDisabledFrame(nullptr);
        return true;
    }
    SpriteFrame* frame = loadFrame(image, type);
    if (frame) setDisabledFrame(frame);
    return frame != nullptr;
}

// Takes the slot by reference: the first frame creates the child, later frames reuse it, and null
// removes it and resets the pointer so that no caller reaches a sprite the tree may have released.
void Button::setFrame(Sprite*& slot, SpriteFrame* frame, int zOrder) {
    if (!frame) {
        if (slot) slot->removeFromParent();
        slot = nullptr;
        return;
    }
    if (!slot) {
        slot = Sprite::create();
        if (!slot) return;
        addChild(slot, zOrder);
    }
    slot->setSpriteFrame(frame);
}

void Button::setNormalFrame(SpriteFrame* frame) {
    // Null has to stop here, because setFrame() would clear normal_ and the size is read from it
    // below.
    if (!frame) return;
    setFrame(normal_, frame, -1);
    // The button is the size of its normal picture.
    Widget::setContentSize(normal_->getContentSize());
    placeRenderers();
    updatePressState();
}

void Button::setPressedFrame(SpriteFrame* frame) {
    setFrame(pressed_, frame, -1);
    placeRenderers();
    updatePressState();
}

void Button::setDisabledFrame(SpriteFrame* frame) {
    setFrame(disabled_, frame, -1);
    placeRenderers();
    updatePressState();
}

// Only recentres the pictures; they are not stretched to the new size.
void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    placeRenderers();
}

void Button::placeRenderers() {
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (Sprite* sprite : {normal_, pressed_, disabled_}) {
        if (sprite) sprite->setPosition(centre);
    }
}

Sprite* Button::getShownRenderer() const {
    for (Sprite* sprite : {normal_, pressed_, disabled_}) {
        if (sprite && sprite->isVisible()) return sprite;
    }
    return nullptr;
}

// Makes `shown` the only visible picture and brings it to `scale`, at once or by a short action.
// With `shown` null, every picture is hidden.
void Button::show(Sprite* shown, float scale, bool animate) {
    for (Sprite* sprite : {normal_, pressed_, disabled_}) {
        if (!sprite) continue;
        sprite->setVisible(sprite == shown);
        // A zoom still running from the previous state would go on changing the scale and fight
        // the one set below.
        sprite->stopActionByTag(kZoomActionTag);
        // Hidden pictures go back to full size, so one left zoomed at 1.1 does not reappear
        // enlarged.
        if (sprite != shown) sprite->setScale(1.0f);
    }
    if (!shown) return;
    // A picture already at the target scale needs no action, such as one reset to 1 while hidden
    // and now shown at 1.
    if (!animate || shown->getScaleX() == scale) {
        shown->setScale(scale);
        return;
    }
    auto* zoom = ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    shown->runAction(zoom);
}

void Button::onPressStateChangedToNormal() {
    show(normal_, 1.0f, pressedActionEnabled_);
}

void Button::onPressStateChangedToPressed() {
    Sprite* picture = pressed_ ? pressed_ : normal_;
    // With the default zoom of 0.1 the target is 1.1; with the pressed action off, the picture is
    // swapped at scale 1 without animation.
    show(picture, pressedActionEnabled_ ? 1.0f + zoomScale_ : 1.0f, pressedActionEnabled_);
}

void Button::onPressStateChangedToDisabled() {
    // Never animated: a button disabled in the middle of a zoom snaps to scale 1.
    show(disabled_ ? disabled_ : normal_, 1.0f, false);
}

}  // namespace engine
