#include "toolkit/ModalDialog.h"

#include <algorithm>

#include "common/LocalizedString.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "toolkit/TempleteValues.h"

using engine::Color3B;
using engine::Color4B;
using engine::Json;
using engine::LayerColor;
using engine::Node;
using engine::Vec2;
namespace values = TempleteValues;

namespace exDialog {

namespace {

constexpr const char* kDefaultFont = "fonts/arial.ttf";

// A picture stretched over a node's whole content, drawn under its children.
engine::Scale9Sprite* stretchedImage(Node* over, const std::string& file, int tag) {
    engine::Scale9Sprite* image = engine::Scale9Sprite::create(file);
    if (!image) return nullptr;
    const engine::Size picture = image->getContentSize();
    const engine::Size size = over->getContentSize();
    image->setAnchorPoint(Vec2::ZERO);
    image->setPosition(0, 0);
    if (picture.width > 0 && picture.height > 0) image->setScale(size.width / picture.width, size.height / picture.height);
    over->addChild(image, 0, tag);
    return image;
}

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

ModalDialog* ModalDialog::create() {
    auto* dialog = new ModalDialog();
    dialog->autorelease();
    return dialog;
}

void ModalDialog::touchFeedback(Node* node, bool pressed) {
    if (!node) return;
    node->setPosition(node->getPosition() + (pressed ? Vec2(1, -1) : Vec2(-1, 1)));
}

bool ModalDialog::init(const Json& templete) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(values::fillColor(templete, "outter_color", Color4B(0, 0, 0, 100)), visible.width,
                       visible.height)) {
        return false;
    }
    setPosition(0, 0);

    const float width = values::number(templete, "width", 500);
    const float height = values::number(templete, "height", 300);
    panel = LayerColor::create(values::fillColor(templete, "bg_color", Color4B(255, 255, 255, 255)), width, height);
    if (panel) {
        panel->setPosition((visible.width - width) / 2, (visible.height - height) / 2);
        addChild(panel, 0, kPanelTag);

        const float border = values::number(templete, "frame_border", 5);
        if (border != 0) {
            addBorder(panel, values::fillColor(templete, "frame_color", Color4B(130, 130, 130, 155)), border,
                      kPanelBorderTag);
        }
        const std::string image = values::text(templete, "bg_img", "");
        if (!image.empty() && stretchedImage(panel, image, kPanelImageTag)) panel->setOpacity(0);

        const float buttonsHeight = makeButtons(templete);

        float titleBand = values::number(templete, "title_padding_y", 20);
        title = values::text(templete, "title", "");
        if (!title.empty()) {
            const float size = values::number(templete, "title_font_size", 30);
            if (engine::Label* label = makeLabel(title, values::text(templete, "title_font", kDefaultFont), size,
                                                 values::fontColor(templete, "title_font_color", Color3B::BLACK))) {
                label->setPosition(width / 2, height - (titleBand + size / 2));
                panel->addChild(label, 0, kTitleTag);
            }
            titleBand = 2 * titleBand + size;
        }

        message = values::text(templete, "message", "");
        if (!message.empty()) {
            const float size = values::number(templete, "message_font_size", 24);
            const float box = std::max(height - titleBand - buttonsHeight, size);
            const float inset = values::number(templete, "message_padding_x", 30);
            if (engine::Label* label = makeLabel(message, values::text(templete, "message_font", kDefaultFont), size,
                                                 values::fontColor(templete, "message_font_color", Color3B::BLACK))) {
                label->setDimensions(width - 2 * inset, box);
                label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
                label->setPosition(width / 2, height - (titleBand + box / 2));
                panel->addChild(label, 0, kMessageTag);
            }
        }
    } else {
        title = values::text(templete, "title", "");
        message = values::text(templete, "message", "");
    }
    setTouchListener();
    return true;
}

float ModalDialog::makeButtons(const Json& templete) {
    if (!panel) return 0;
    const float buttonWidth = values::number(templete, "btn_width", 150);
    const float buttonHeight = values::number(templete, "btn_height", 50);
    const float paddingY = values::number(templete, "btn_padding_y", 20);
    const float gap = values::number(templete, "btn_padding_gap", 50);
    const std::string image1 = values::text(templete, "btn1_img", "");
    const std::string caption1 = values::text(templete, "btn1_text", localizedString("OK", "Ok"));
    const std::string image2 = values::text(templete, "btn2_img", "");
    const std::string caption2 = values::text(templete, "btn2_text", "");

    const bool two = !image2.empty() || !caption2.empty();
    const float centreX = (panel->getContentSize().width - buttonWidth) / 2;
    const float offset = two ? (gap + buttonWidth) / 2 : 0;
    if (!image1.empty() || !caption1.empty()) {
        firstButton = makeButton(templete, image1, caption1, centreX - offset, kFirstButtonTag);
    }
    if (two) secondButton = makeButton(templete, image2, caption2, centreX + offset, kSecondButtonTag);
    return buttonHeight + 2 * paddingY;
}

Node* ModalDialog::makeButton(const Json& templete, const std::string& image, const std::string& caption, float left,
                              int buttonTag) {
    const float width = values::number(templete, "btn_width", 150);
    const float height = values::number(templete, "btn_height", 50);
    LayerColor* button =
        LayerColor::create(values::fillColor(templete, "btn_color", Color4B(250, 250, 150, 255)), width, height);
    if (!button) return nullptr;
    button->setPosition(left, values::number(templete, "btn_padding_y", 20));
    panel->addChild(button, 0, buttonTag);
    // The border, image and caption tags follow the button's: 8, 9, 6 for the
    // first (7) and 12, 13, 10 for the second (11).
    const float border = values::number(templete, "btn_frame_border", 0);
    if (border != 0) {
        addBorder(button, values::fillColor(templete, "btn_frame_color", Color4B(130, 130, 130, 155)), border,
                  buttonTag + 1);
    }
    if (!image.empty() && stretchedImage(button, image, buttonTag + 2)) button->setOpacity(0);
    if (!caption.empty()) {
        if (engine::Label* label = makeLabel(caption, values::text(templete, "btn_font", kDefaultFont),
                                             values::number(templete, "btn_font_size", 22),
                                             values::fontColor(templete, "btn_font_color", Color3B::BLACK))) {
            label->setPosition(width / 2, height / 2);
            button->addChild(label, 0, buttonTag - 1);
        }
    }
    return button;
}

bool ModalDialog::buttonContains(int index, Vec2 worldPoint) const {
    const Node* node = button(index);
    return node && panel && node->getBoundingBox().containsPoint(panel->convertToNodeSpace(worldPoint));
}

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
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch) {
        for (int i = 0; i < 2; ++i) {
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
    listener->onTouchCancelled = [this](engine::Touch*) {
        press(0, false);
        press(1, false);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

}  // namespace exDialog
