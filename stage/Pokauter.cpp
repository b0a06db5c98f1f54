#include "stage/Pokauter.h"

#include "stage/StageManager.h"
#include "units/PlayerManager.h"

Pokauter* Pokauter::create(const engine::Json& stage) {
    auto* meter = new Pokauter();
    if (!meter->initWithStage(stage)) {
        meter->release();
        return nullptr;
    }
    meter->autorelease();
    return meter;
}

bool Pokauter::initWithStage(const engine::Json& stage) {
    if (!stage["dest_power"].is_number()) return false;
    const int target = stage["dest_power"].int_value();
    const int digits = CountingLabel::getDigit(target);
    target_ = CountingLabel::create(engine::Rect(147, 0, 138, 80), digits, "fonts/CountingLabel.plist");
    current_ = CountingLabel::create(engine::Rect(0, 0, 138, 80), digits, "fonts/CountingLabel.plist");
    if (!target_ || !current_) return false;
    addChild(target_);
    addChild(current_);
    target_->setValue(target, false);
    current_->setValue(PlayerManager::getInstance()->getPlayerVelmira(), false);
    return true;
}

void Pokauter::updateAttrBar() {}

void Pokauter::stageClearReserve() {
    schedule(
        [this](float) {
            if (current_->getShownValue() < target_->getShownValue()) return;
            unschedule("stageClearCheck");
            StageManager::getInstance()->stageClear();
        },
        1.0f, "stageClearCheck");
}
