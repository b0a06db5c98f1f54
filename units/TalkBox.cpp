/*
 * Builds, places and times the speech bubbles of units. chooseLine picks the words, show attaches
 * a new box to the speaker and starts its timer, and idleStep takes it down when the time is up
 * and starts a quiet spell. The box pointer and the timer belong to the caller and are changed
 * through references. show does not position the box; that is the work of place.
 */
#include "units/TalkBox.h"

#include <algorithm>

#include "common/GameUtil.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "units/EnemyManager.h"
#include "units/UnitBase.h"

namespace {

engine::DrawNode* makeTail(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, int tag) {
    engine::DrawNode* tail = engine::DrawNode::create();
    if (!tail) return nullptr;
    tail->drawTriangle(a, b, c, engine::Color4F(1, 1, 1, 1));
    // Both tails start hidden; place finds them by tag and shows the one that fits the speaker's
    // half of the screen.
    tail->setVisible(false);
    tail->setTag(tag);
    return tail;
}

}  // namespace

engine::Scale9Sprite* TalkBox::build(const std::string& line) {
    engine::Label* text = engine::Label::createWithTTF(line, kFont, kFontSize);
    if (!text) return nullptr;
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(kBoxImage);
    if (!box) return nullptr;  // the autoreleased label goes with the frame
    text->setTextColor(engine::Color4B(0, 0, 0, 255));
    text->setAnchorPoint({0.5f, 0.5f});
    const engine::Size textSize = text->getContentSize();
    box->setPreferredSize({textSize.width * 1.1f, textSize.height * 1.1f});
    box->setAnchorPoint({0.5f, 0.5f});
    // Read after the preferred size is set, as the label and tails are laid out from it. At 220 by
    // 44 the right tail runs from x 210 to its tip at 230, at height 24.2.
    const float w = box->getContentSize().width;
    const float h = box->getContentSize().height;
    text->setPosition(w / 2, h / 2);
    box->addChild(text, 100);
    if (auto* right = makeTail({w - 10, 0.7f * h}, {w + 10, 0.55f * h}, {w - 10, 0.3f * h}, kRightTailTag))
        box->addChild(right, 10);
    if (auto* left = makeTail({10, 0.7f * h}, {-10, 0.55f * h}, {10, 0.3f * h}, kLeftTailTag))
        box->addChild(left, 10);
    return box;
}

// The box must already be a child of the speaker, since its position is given in the speaker's
// space.
void TalkBox::place(engine::Node* box, const UnitBase& speaker) {
    const bool facing = speaker.facingLeft;
    const bool rightHalf =
        speaker.getPositionX() >= engine::Director::getInstance()->getVisibleSize().width * 0.5f;
    // A box 220 wide gives e = 160, so it sits at x 160 or -180.
    const float e = box->getContentSize().width * 0.5f + 50;
    // In the speaker's own (possibly mirrored) space: the side that ends up
    // towards the middle of the screen, with the tail pointing back at it.
    const bool positiveSide = facing != rightHalf;
    box->setPosition(positiveSide ? e : -e - 20, kHeight);
    if (auto* right = box->getChildByTag(kRightTailTag)) right->setVisible(rightHalf);
    if (auto* left = box->getChildByTag(kLeftTailTag)) left->setVisible(!rightHalf);
    // The sign follows the facing to undo the speaker's mirroring, which would otherwise reverse
    // the words.
    box->setScaleX(facing ? speaker.unitScale : -speaker.unitScale);
    // Last, because it measures the box on the screen with its final position and scale.
    keepOnScreen(box, speaker);
}

void TalkBox::keepOnScreen(engine::Node* box, const UnitBase& speaker) {
    // A big speaker (a boss) near an edge carries its bubble past the edge of
    // the screen, its words cut off: moved sideways, it stays on its side.
    const float screenWidth = engine::Director::getInstance()->getVisibleSize().width;
    const engine::Size size = box->getContentSize();
    const float left = box->convertToWorldSpace({0, 0}).x;
    const float right = box->convertToWorldSpace({size.width, 0}).x;
    // In a mirrored space the box's right edge can have the smaller x, so the two are sorted.
    const float lowest = std::min(left, right);
    const float highest = std::max(left, right);
    float shift = 0;
    // On a 640 wide screen, edges at 500 and 700 give a shift of -60. If the box is too wide for
    // both edges, the left one wins: -20 and 700 give +20, so the line's start stays visible.
    if (highest > screenWidth) shift = screenWidth - highest;
    if (lowest + shift < 0) shift = -lowest;
    if (shift == 0) return;
    // A shift on the screen, in the speaker's (possibly mirrored, scaled) space.
    const float speakerStep = speaker.convertToWorldSpace({1, 0}).x - speaker.convertToWorldSpace({0, 0}).x;
    // Guards the division below. With a step of -2 (mirrored, double size) a screen shift of -60
    // becomes +30 here.
    if (speakerStep == 0) return;
    box->setPositionX(box->getPositionX() + shift / speakerStep);
}

std::string TalkBox::chooseLine(int modelId, const char* member) {
    const engine::Json& model = EnemyManager::getInstance()->findModel(modelId);
    const auto& lines = model[member].array_items();
    // An empty string means nothing to say; showDying and idleStep then build no box.
    if (lines.empty()) return "";
    const engine::Json& pick =
        lines.size() == 1 ? lines[0] : lines[size_t(engine::Random::lrand48()) % lines.size()];
    return pick.is_string() ? pick.string_value() : "";
}

// box must be null on entry, or the bubble it points to is lost track of; both callers see to
// that. When the build fails, box and timer stay unchanged.
void TalkBox::show(engine::Node& speaker, engine::Scale9Sprite*& box, float& timer, const std::string& line) {
    engine::Scale9Sprite* built = build(line);
    if (!built) return;
    speaker.addChild(built);
    box = built;
    timer = kShowSeconds;
}

void TalkBox::remove(engine::Scale9Sprite*& box) {
    if (!box) return;
    box->removeFromParent();
    box = nullptr;
}

void TalkBox::showDying(UnitBase& speaker, engine::Scale9Sprite*& box, float& timer) {
    // The old bubble goes even when the model has no dying line.
    remove(box);
    const std::string line = chooseLine(speaker.modelId, "die_ments");
    if (!line.empty()) show(speaker, box, timer, line);
}

void TalkBox::idleStep(UnitBase& speaker, engine::Scale9Sprite*& box, float& timer, bool mayTalk, float dt) {
    killValue(timer, 1, dt);
    if (timer > 0) return;
    // Comes before the mayTalk test, so a bubble whose time is up goes even when the speaker may
    // not talk.
    if (box) {
        remove(box);
        timer = kQuietSeconds;
        return;
    }
    if (!mayTalk) return;
    // 1000 of 10000 values pass, about one draw in ten; a miss waits kQuietSeconds before the next
    // draw.
    if (engine::Random::lrand48() % 10000 <= 999) {
        const std::string line = chooseLine(speaker.modelId, "idle_ments");
        if (!line.empty()) show(speaker, box, timer, line);
        return;
    }
    timer = kQuietSeconds;
}
