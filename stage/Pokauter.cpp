/*
 * Shows how far the player is towards clearing a stage: a frame with a counter for the current
 * value beside one for the target and, on "share" stages, a bar split between three attributes.
 * The stage's JSON decides the frame, the bar and the number of digits when the meter is built.
 * Once stageClearReserve has been called, a check each second compares the two counters, and when
 * the current one reaches the target it starts the clear animation and reports to the stage
 * manager. The parts are children in the node tree, and the members only point at them.
 */
#include "stage/Pokauter.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/scene/DrawNode.h"
#include "stage/StageManager.h"
#include "units/PlayerManager.h"

namespace {

float randomBetween(float low, float high) {
    return float(engine::Random::randomReal(low, high));
}

// The segment starts at the full size of its base; updateAttrBar then gives it its share of the
// width. The direction {0, 1} runs the gradient vertically.
engine::LayerGradient* addSegment(engine::Node* base, engine::Color4B from, engine::Color4B to) {
    auto* segment = engine::LayerGradient::create(from, to, {0, 1});
    segment->setContentSize(base->getContentSize());
    base->addChild(segment);
    return segment;
}

}  // namespace

Pokauter* Pokauter::create(const engine::Json& stage) {
    auto* meter = new Pokauter();
    if (!meter->init(stage)) {
        // init can fail after the frame has been added; deleting the meter lets go of that child
        // too.
        delete meter;
        return nullptr;
    }
    meter->autorelease();
    return meter;
}

// Green serves "share" and any value not listed. The names must match the picture files letter for
// letter, "poka_pupple.png" included.
std::string Pokauter::frameImageFor(const std::string& attr) {
    const char* name = "poka_green.png";
    if (attr == "pure") name = "poka_blue.png";
    if (attr == "gyaru") name = "poka_pupple.png";
    if (attr == "subcul") name = "poka_yellow.png";
    return std::string(kFolder) + name;
}

bool Pokauter::init(const engine::Json& stage) {
    if (!engine::Node::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::string attr = engine::jsonString(stage, "attr", "share");

    frame_ = engine::Sprite::create(frameImageFor(attr));
    if (!frame_) return false;
    frame_->setAnchorPoint({1, 1});
    frame_->setPosition(visible.width, visible.height - 10);
    addChild(frame_);

    // Other stages get no bar, and updateAttrBar returns at once for them.
    if (attr == "share") makeAttrBar();

    // Alpha 0 makes this a mere container for the counters; the separator sits at its centre, 150
    // by 40 in an area of 300 by 80.
    scoreArea_ = engine::LayerColor::create({0, 0, 0, 0}, 300, 80);
    scoreArea_->setPosition(25, 55);
    frame_->addChild(scoreArea_);
    separator_ = engine::Sprite::create(std::string(kFolder) + "seperater.png");
    if (separator_) {
        separator_->setPosition(150, 40);
        scoreArea_->addChild(separator_);
    }

    // The target is required: without a numeric "dest_power" no meter is made.
    if (!stage["dest_power"].is_number()) return false;
    const int target = stage["dest_power"].int_value();
    const int digits = CountingLabel::getDigit(target);
    // The target's digit count sizes both counters. At zero neither is made, and checkClear then
    // stops itself.
    if (digits > 0) {
        makeVelLabel(digits);
        if (targetCounter_) targetCounter_->setValue(target, false);
        if (currentCounter_)
            currentCounter_->setValue(PlayerManager::getInstance()->getPlayerVelmira(), false);
    }
    if (targetCounter_ && separator_) separator_->setScale(targetCounter_->getDigitScale());
    return true;
}

void Pokauter::makeAttrBar() {
    const float frameHeight = frame_->getContentSize().height;
    attrBar_ = engine::LayerColor::create({255, 0, 0, 255}, 250, 20);
    attrBar_->setPosition(40, frameHeight - 80);
    frame_->addChild(attrBar_);
    pureBar_ = addSegment(attrBar_, {98, 208, 255, 255}, {48, 178, 255, 255});
    gyaruBar_ = addSegment(attrBar_, {177, 105, 248, 255}, {97, 35, 178, 255});
    subculBar_ = addSegment(attrBar_, {255, 249, 157, 255}, {251, 239, 37, 255});

    const engine::Size bar = attrBar_->getContentSize();
    auto* outline = engine::DrawNode::create();
    const engine::Color4F black(0, 0, 0, 1);
    outline->drawRect({0, 0}, {bar.width, bar.height}, black);
    // The 19 lines cut the bar into 20 parts of 12.5 each (250 / 20), and each line rises 15 of
    // the bar's 20.
    for (int i = 1; i <= 19; ++i) {
        const float x = float(i) * bar.width / 20;
        outline->drawLine({x, 0}, {x, 0.75f * bar.height}, black);
    }
    // Added after the segments so that the lines are drawn over them.
    attrBar_->addChild(outline);
    // Until this call the three segments lie over each other at full width.
    updateAttrBar(PlayerManager::getInstance()->getPlayerScores());
}

// Old counters are taken out first, since the members are about to be overwritten. In an area 300
// wide the current value takes 0 to 138 and the target 147 to 285, which leaves a gap between
// them.
void Pokauter::makeVelLabel(int digits) {
    const engine::Size area = scoreArea_->getBoundingBox().size;
    for (CountingLabel* counter : {targetCounter_, currentCounter_}) {
        if (counter) counter->removeFromParent();
    }
    targetCounter_ =
        CountingLabel::create({0.49f * area.width, 0, 0.46f * area.width, area.height}, digits, kDigitFont);
    currentCounter_ = CountingLabel::create({0, 0, 0.46f * area.width, area.height}, digits, kDigitFont);
    for (CountingLabel* counter : {targetCounter_, currentCounter_}) {
        if (counter) scoreArea_->addChild(counter);
    }
}

// Scores of 20, 0 and 0 count as 30, 10 and 10 of 50, so on a bar of 250 the widths are 150, 50
// and 50, with the second segment starting at 150 and the third at 200.
void Pokauter::updateAttrBar(const PlayerScores& scores) {
    if (!attrBar_ || !pureBar_ || !gyaruBar_ || !subculBar_) return;
    // The + 10 gives a fresh player three equal thirds.
    const float pure = float(scores.pure) + 10;
    const float gyaru = float(scores.gyaru) + 10;
    const float subcul = float(scores.subcul) + 10;
    const float total = pure + gyaru + subcul;
    // Only negative scores can bring the total to zero or below; the fixed thirds then avoid a
    // division by zero.
    const float fp = total > 0 ? pure / total : 0.33f;
    const float fg = total > 0 ? gyaru / total : 0.33f;
    const float fs = total > 0 ? subcul / total : 0.33f;
    const engine::Size bar = attrBar_->getContentSize();
    pureBar_->setContentSize({fp * bar.width, bar.height});
    gyaruBar_->setPositionX(fp * bar.width);
    gyaruBar_->setContentSize({fg * bar.width, bar.height});
    subculBar_->setPositionX(bar.width * fp + bar.width * fg);
    subculBar_->setContentSize({fs * bar.width, bar.height});
}

void Pokauter::stageClearReserve() {
    // The key lets checkClear end its own timer.
    schedule([this](float) { checkClear(); }, 1.0f, kClearCheckKey);
}

void Pokauter::checkClear() {
    if (!currentCounter_ || !targetCounter_) {
        unschedule(kClearCheckKey);
        return;
    }
    // Compares what the counters show, not the player's stored total, so the clear waits for the
    // display to get there.
    if (currentCounter_->getShownValue() < targetCounter_->getShownValue()) return;
    // Stopped before the clear is reported, so the timer cannot report it a second time.
    unschedule(kClearCheckKey);
    animClear();
    StageManager::getInstance()->stageClear();
}

// Runs in two phases: for 2 seconds the frame hops with a small puff per hop of 0.2 seconds, about
// ten in all; then big puffs spread over the whole screen.
void Pokauter::animClear() {
    if (!frame_) return;
    auto smallPuff = engine::CallFunc::create([this] {
        // The box is in the coordinates of the frame's parent, this meter, which is also where
        // makeBoomFog places the puff.
        const engine::Rect box = frame_->getBoundingBox();
        // Drawn one by one, in order: a call's arguments would leave the order to the compiler.
        const engine::Vec2 at{randomBetween(box.getMinX(), box.getMaxX()),
                              randomBetween(box.getMinY(), box.getMaxY())};
        const float scale = randomBetween(0.3f, 0.8f);
        const float duration = randomBetween(0.3f, 0.8f);
        makeBoomFog(at, scale, duration, true);
    });
    frame_->runAction(engine::RepeatForever::create(engine::Spawn::create({
        engine::Sequence::create({engine::EaseBounceOut::create(engine::MoveBy::create(0.1f, {0, 10})),
                                  engine::EaseBounceOut::create(engine::MoveBy::create(0.1f, {0, -10}))}),
        smallPuff,
    })));

    scheduleOnce(
        [this](float) {
            // The hopping repeats forever and ends only when it is stopped here.
            frame_->stopAllActions();
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            // The size is captured by value because the puffs go on after this callback has
            // returned.
            auto bigPuff = engine::CallFunc::create([this, visible] {
                const engine::Vec2 at{randomBetween(0, visible.width), randomBetween(0, visible.height)};
                const float scale = randomBetween(2, 3);
                const float duration = randomBetween(2, 3);
                makeBoomFog(at, scale, duration, false);
            });
            // 30 rounds of 0.05 seconds release the big puffs over about 1.5 seconds.
            runAction(engine::Repeat::create(
                engine::Sequence::create({engine::DelayTime::create(0.05f), bigPuff}), 30));
        },
        2.0f, kClearPhase2Key);
}

// With `fade` the puff bounces up to its scale, fades within half a second and removes itself.
// Without it the puff grows and stays as a child of the meter, so the big ones pile up over the
// screen.
void Pokauter::makeBoomFog(engine::Vec2 point, float scale, float duration, bool fade) {
    const int n = engine::Random::randomInt(1, 3);
    engine::Sprite* puff = engine::Sprite::create("res/Stage/Effect/boom_fog" + std::to_string(n) + ".png");
    if (!puff) return;
    // ScaleTo starts from the present scale, so zero makes the puff grow out of nothing.
    puff->setScale(0);
    puff->setPosition(point);
    puff->setGlobalZOrder(kFogGlobalZOrder);
    addChild(puff);
    if (fade) {
        puff->runAction(engine::Sequence::create({
            engine::EaseBounceOut::create(engine::ScaleTo::create(duration, scale)),
            engine::EaseOut::create(engine::FadeOut::create(0.5f), 3),
            engine::RemoveSelf::create(),
        }));
    } else {
        puff->runAction(engine::EaseOut::create(engine::ScaleTo::create(duration, scale), 2));
    }
}
