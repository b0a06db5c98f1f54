/*
 * Lays out a dialog from a DialogDescription and turns touches into button presses and callbacks.
 * The template overload of init only reads the description; build then makes the backdrop, panel,
 * buttons, title and message, and last the touch listener. The listener's handlers find the
 * touched button with buttonContains and change its look through press, whose flags in pressed_
 * keep every shift matched by one shift back.
 */
#include "toolkit/ModalDialog.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

using engine::Color3B;
using engine::Color4B;
using engine::Json;
using engine::LayerColor;
using engine::Node;
using engine::Vec2;

namespace exDialog {

namespace {

// A picture stretched over a node's whole content, drawn under its children.
engine::Scale9Sprite* stretchedImage(Node* over, const std::string& file, int tag) {
    engine::Scale9Sprite* image = engine::Scale9Sprite::create(file);
    if (!image) return nullptr;
    const engine::Size picture = image->getContentSize();
    const engine::Size size = over->getContentSize();
    image->setAnchorPoint(Vec2::ZERO);
    image->setPosition(0, 0);
    // Stretching is done by scale, so a 50 by 20 picture over a 200 by 40 node gets 4 and 2. A
    // picture with an empty side keeps its scale, which avoids dividing by zero.
    if (picture.width > 0 && picture.height > 0)
        image->setScale(size.width / picture.width, size.height / picture.height);
    over->addChild(image, 0, tag);
    return image;
}

// The border is a filled layer behind the node, so only its rim shows: around a 100 by 40 node,
// thickness 2 gives a 104 by 44 layer at (-2, -2).
void addBorder(Node* around, Color4B color, float thickness, int tag) {
    const engine::Size size = around->getContentSize();
    LayerColor* border = LayerColor::create(color, size.width + 2 * thickness, size.height + 2 * thickness);
    if (!border) return;
    border->setPosition(-thickness, -thickness);
    around->addChild(border, -1, tag);
}

engine::Label* makeLabel(const std::string& text, const std::string& font, float size, Color3B color) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size);
    if (label) label->setTextColor(Color4B(color, 255));
    return label;
}

}  // namespace

// Does not run init; until the caller does, the dialog has no panel and no listener.
ModalDialog* ModalDialog::create() {
    auto* dialog = new ModalDialog();
    dialog->autorelease();
    return dialog;
}

// Keeps no record of the node's state, so calls must come in pairs or the node drifts; press sees
// to that for the buttons.
void ModalDialog::touchFeedback(Node* node, bool pressed) {
    if (!node) return;
    node->setPosition(node->getPosition() + (pressed ? Vec2(1, -1) : Vec2(-1, 1)));
}

bool ModalDialog::init(const Json& templete) {
    return build(DialogDescription::fromTemplete(templete));
}

bool ModalDialog::build(const DialogDescription& look) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(look.outterColor, visible.width, visible.height)) return false;
    setPosition(0, 0);
    title = look.title;
    message = look.message;

    const float width = look.width;
    const float height = look.height;
    panel = LayerColor::create(look.bgColor, width, height);
    if (panel) {
        // Centres the panel: 400 by 300 in a visible area of 960 by 640 lands at (280, 170).
        panel->setPosition((visible.width - width) / 2, (visible.height - height) / 2);
        addChild(panel, 0, kPanelTag);

        if (look.frameBorder != 0) addBorder(panel, look.frameColor, look.frameBorder, kPanelBorderTag);
        // The fill is hidden only once the picture exists, so a picture that cannot be made leaves
        // the plain colour showing.
        if (!look.bgImg.empty() && stretchedImage(panel, look.bgImg, kPanelImageTag)) panel->setOpacity(0);

        // Comes before the message because the message box gets only the height the buttons leave.
        const float buttonsHeight = makeButtons(look);

        // With padding 10 and font size 24 the title's centre lies 22 below the panel's top and
        // the band is 10 + 24 + 10 = 44. Without a title the band is the single padding, 10.
        float titleBand = look.titlePaddingY;
        if (!title.empty()) {
            const float size = look.titleFontSize;
            if (engine::Label* label = makeLabel(title, look.titleFont, size, look.titleFontColor)) {
                label->setPosition(width / 2, height - (titleBand + size / 2));
                panel->addChild(label, 0, kTitleTag);
            }
            titleBand = 2 * titleBand + size;
        }

        if (!message.empty()) {
            const float size = look.messageFontSize;
            // A panel 300 high with a title band of 44 and 60 for buttons leaves 196. The lower
            // bound of one font size keeps the box from shrinking to nothing or going negative on
            // a small panel.
            const float box = std::max(height - titleBand - buttonsHeight, size);
            const float inset = look.messagePaddingX;
            if (engine::Label* label = makeLabel(message, look.messageFont, size, look.messageFontColor)) {
                label->setDimensions(width - 2 * inset, box);
                label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
                label->setPosition(width / 2, height - (titleBand + box / 2));
                panel->addChild(label, 0, kMessageTag);
            }
        }
    }
    // Runs even without a panel, so the bare backdrop still takes touches.
    setTouchListener();
    return true;
}

float ModalDialog::makeButtons(const Json& templete) {
    return makeButtons(DialogDescription::fromTemplete(templete));
}

// Whether a second button is described decides where the first one goes. On a panel 400 wide with
// buttons 100 wide and a gap of 20, centreX is 150 and offset 60, so the left edges are 90 and
// 210. A lone first button sits at 150.
float ModalDialog::makeButtons(const DialogDescription& look) {
    if (!panel) return 0;
    const bool two = !look.btn2Img.empty() || !look.btn2Text.empty();
    const float centreX = (panel->getContentSize().width - look.btnWidth) / 2;
    const float offset = two ? (look.btnPaddingGap + look.btnWidth) / 2 : 0;
    if (!look.btn1Img.empty() || !look.btn1Text.empty()) {
        firstButton = makeButton(look, look.btn1Img, look.btn1Text, centreX - offset, kFirstButtonTag);
    }
    if (two) secondButton = makeButton(look, look.btn2Img, look.btn2Text, centreX + offset, kSecondButtonTag);
    // The height is reserved even when neither button is described: 40 high with padding 10 gives
    // 60.
    return look.btnHeight + 2 * look.btnPaddingY;
}

// Needs a panel, which makeButtons has checked. The left edge and padding are in the panel's
// coordinates.
Node* ModalDialog::makeButton(const DialogDescription& look, const std::string& image,
                              const std::string& caption, float left, int buttonTag) {
    const float width = look.btnWidth;
    const float height = look.btnHeight;
    LayerColor* button = LayerColor::create(look.btnColor, width, height);
    if (!button) return nullptr;
    button->setPosition(left, look.btnPaddingY);
    panel->addChild(button, 0, buttonTag);
    // The border, image and caption tags follow the button's: 8, 9, 6 for the
    // first (7) and 12, 13, 10 for the second (11).
    if (look.btnFrameBorder != 0) addBorder(button, look.btnFrameColor, look.btnFrameBorder, buttonTag + 1);
    if (!image.empty() && stretchedImage(button, image, buttonTag + 2)) button->setOpacity(0);
    if (!caption.empty()) {
        if (engine::Label* label = makeLabel(caption, look.btnFont, look.btnFontSize, look.btnFontColor)) {
            label->setPosition(width / 2, height / 2);
            button->addChild(label, 0, buttonTag - 1);
        }
    }
    return button;
}

// The bounding box is in the coordinates of the button's parent, so the point is converted to the
// panel's space, not the button's. The box follows the press shift.
bool ModalDialog::buttonContains(int index, Vec2 worldPoint) const {
    const Node* node = button(index);
    return node && panel && node->getBoundingBox().containsPoint(panel->convertToNodeSpace(worldPoint));
}

// Ignoring a repeated state means that releasing a button that was never pressed does not move it.
// The index must be 0 or 1, the size of pressed_.
void ModalDialog::press(int index, bool pressed) {
    if (!button(index) || pressed_[index] == pressed) return;
    pressed_[index] = pressed;
    touchFeedback(button(index), pressed);
}

void ModalDialog::setTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch) {
        for (int i = 0; i < 2; ++i) {
            if (buttonContains(i, touch->getLocation())) press(i, true);
        }
        // Claims the touch wherever it lands, so the later handlers run for it and nothing beneath
        // the dialog receives it.
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch) {
        for (int i = 0; i < 2; ++i) {
            // Only crossing a button's edge changes its look. Sliding straight from the first
            // button to the second releases one and presses the other in the same call.
            const bool now = buttonContains(i, touch->getLocation());
            const bool before = buttonContains(i, touch->getPreviousLocation());
            if (now && !before) press(i, true);
            if (before && !now) press(i, false);
        }
    };
    listener->onTouchEnded = [this](engine::Touch* touch) {
        // The action may close the dialog; keep it alive until the handler returns.
        engine::RefPtr<ModalDialog> self(this);
        const Vec2 at = touch->getLocation();
        // The action is picked before the presses are undone, since undoing them moves the boxes
        // being tested. It is a copy, so the callback member may be replaced while it runs.
        std::function<void()> action;
        if (buttonContains(0, at)) {
            action = btn1Callback;
        } else if (buttonContains(1, at)) {
            action = btn2Callback;
        }
        press(0, false);
        press(1, false);
        if (action) action();
    };
    // A cancelled touch restores the look but runs no action.
    listener->onTouchCancelled = [this](engine::Touch*) {
        press(0, false);
        press(1, false);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

}  // namespace exDialog
