#include "toolkit/ExTextField.h"

#include <numeric>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

using namespace engine;

ExTextField* ExTextField::create(const std::string& placeholder, const std::string& fontName, int fontSize) {
    auto* field = new ExTextField();
    if (!field->init()) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

bool ExTextField::init() {
    if (!TextField::init()) return false;
    makeCursorNode();
    return true;
}

void ExTextField::onEnter() {
    TextField::onEnter();
    // Cleanup drops every schedule, so the cursor's frame step is asked for
    // again each time the field comes on screen.
    scheduleUpdate();
}

void ExTextField::setFontSize(int size) {
    TextField::setFontSize(float(size));
    makeCursorNode();
}

void ExTextField::setCursorEnable(bool enabled) {
    cursorEnabled_ = enabled;
    if (!cursor_) makeCursorNode();
    stopBlinking();
}

void ExTextField::setCursorColor(Color4F color, Color4F secondColor, float value) {
    cursorColor_ = color;
    secondColor_ = secondColor;
    secondValue_ = value;
    makeCursorNode();
}

void ExTextField::makeCursorNode() {
    if (cursor_) cursor_->removeFromParent();
    cursor_ = DrawNode::create();
    if (!cursor_) return;
    const float f = getFontSize();
    const float w = 0.15f * f;
    cursor_->drawRect(Vec2(-w, f / 2 + 1), Vec2(w, f / 2 - 1), cursorColor_);
    cursor_->drawRect(Vec2(-1, f / 2), Vec2(1, -f / 2), cursorColor_);
    cursor_->drawRect(Vec2(-w, 1 - f / 2), Vec2(w, -f / 2 - 1), cursorColor_);
    cursor_->setAnchorPoint(Vec2(0.5f, 0));
    cursor_->setVisible(false);
    addChild(cursor_, kCursorZOrder);
    // A new cursor starts at the origin: have the next frame place it even
    // though the text has not changed.
    laidOutLength_ = -1;
}

void ExTextField::updateCursorPos() {
    Label* text = getVirtualRenderer();
    if (!text || !cursor_) return;
    const int length = int(getStringLength());
    if (length == laidOutLength_) return;

    // While the field is empty the renderer shows the placeholder; no
    // widths are summed then, so the cursor sits at the start.
    const std::vector<float>& widths = text->getLetterWidths();
    const size_t summed = std::min(size_t(length), widths.size());
    float x = std::accumulate(widths.begin(), widths.begin() + long(summed), 0.0f);
    const Size size = getContentSize();
    if (getTextHorizontalAlignment() == TextHAlignment::CENTER) {
        x = x / 2 + size.width / 2;
    } else if (getTextHorizontalAlignment() == TextHAlignment::RIGHT) {
        x = size.width;
    }
    x += kCursorGap;
    const float f = getFontSize();
    float y = size.height / 2;
    if (getTextVerticalAlignment() == TextVAlignment::BOTTOM) y = f / 2;
    if (getTextVerticalAlignment() == TextVAlignment::TOP) y = size.height - f / 2;
    cursor_->setPosition(x, y);
    laidOutLength_ = length;
}

void ExTextField::update(float) {
    if (getDetachWithIME() && cursorEnabled_) stopBlinking();
    // Placed here, before the frame is drawn, so the cursor is where the text
    // ends in the very frame the text changed.
    updateCursorPos();
}

bool ExTextField::onTouchBegan(Touch* touch) {
    const bool hit = TextField::onTouchBegan(touch);
    if (hit && cursorEnabled_ && cursor_) {
        // A second press restarts the blink rather than adding another one
        // out of step with the first.
        cursor_->stopActionByTag(kBlinkActionTag);
        Action* blink = RepeatForever::create(Sequence::create({
            Show::create(),
            DelayTime::create(kBlinkSeconds),
            Hide::create(),
            DelayTime::create(kBlinkSeconds),
        }));
        blink->setTag(kBlinkActionTag);
        cursor_->runAction(blink);
    }
    return hit;
}

void ExTextField::stopBlinking() {
    if (!cursor_) return;
    cursor_->stopActionByTag(kBlinkActionTag);
    cursor_->setVisible(false);
}
