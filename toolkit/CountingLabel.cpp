#include "toolkit/CountingLabel.h"

#include <cstdint>
#include <cstdlib>

#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

using engine::SpriteFrameCache;

namespace {

constexpr const char* kCountKey = "CountingLabel::updateLabel";
constexpr const char* kBlankFrame = "none.png";

}  // namespace

CountingLabel* CountingLabel::create(engine::Rect area, int digits, std::string spriteSheet) {
    auto* label = new CountingLabel();
    if (!label->initWithArea(area, digits, spriteSheet)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool CountingLabel::initWithArea(engine::Rect area, int digits, const std::string& spriteSheet) {
    if (digits < 1 || !Node::init()) return false;
    area_ = area;
    digitCount_ = digits;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(spriteSheet);

    const float cell = area.size.width / float(digits) * 0.9f;
    engine::SpriteFrame* blank = frames.getSpriteFrameByName(kBlankFrame);
    const float blankWidth = blank ? blank->getOriginalSize().width : 0;
    digitScale_ = blankWidth > 0 ? cell / blankWidth : 1;
    for (int i = 1; i <= digits; ++i) {
        // Without the blank frame the position is an empty sprite, which a
        // later digit can still fill.
        engine::Sprite* digit =
            blank ? engine::Sprite::createWithSpriteFrame(blank) : engine::Sprite::create();
        if (!digit) return false;
        digit->setScale(digitScale_);
        digit->setPosition(area.size.width / 2 + cell / 2 - cell * float(i), 0);
        addChild(digit, 0, i);
    }
    setPosition(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2);
    return true;
}

int CountingLabel::getDigit(int value) {
    return int(std::to_string(value).size());
}

void CountingLabel::setValue(int value, bool animate) {
    if (!animate) {
        unschedule(kCountKey);
        drawValue(value);
        return;
    }
    targetValue_ = value;
    unschedule(kCountKey);
    schedule([this](float dt) { updateLabel(dt); }, kStepInterval, kCountKey);
}

void CountingLabel::updateLabel(float) {
    if (shownValue_ < targetValue_) {
        // Integer division is the truncation of a tenth, without the float
        // rounding that could make a step of 3 come out as 2.
        const int64_t remaining = int64_t(targetValue_) - shownValue_;
        const int64_t step = remaining / 10 > 0 ? remaining / 10 : 1;
        drawValue(int(shownValue_ + step));
    } else {
        drawValue(targetValue_);
        unschedule(kCountKey);
    }
}

bool CountingLabel::isCounting() const {
    return isScheduled(kCountKey);
}

void CountingLabel::drawValue(int value) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // The sheet has no minus sign; a negative value shows its magnitude
    // rather than frames that do not exist.
    const int64_t magnitude = std::llabs(int64_t(value));
    const int length = int(std::to_string(magnitude).size());
    int64_t power = 1;
    for (int i = 1; i <= digitCount_; ++i) {
        const int64_t digit = (magnitude / power) % 10;
        // Past 18 positions every higher digit is 0 (and blank).
        power = power <= INT64_MAX / 10 ? power * 10 : INT64_MAX;
        auto* sprite = static_cast<engine::Sprite*>(getChildByTag(i));
        if (!sprite) continue;
        const std::string name = (length >= i || digit != 0) ? std::to_string(digit) + ".png" : kBlankFrame;
        // A frame the sheet lacks leaves that position as it was.
        if (engine::SpriteFrame* frame = frames.getSpriteFrameByName(name)) sprite->setSpriteFrame(frame);
    }
    shownValue_ = value;
}
