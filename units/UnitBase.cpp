/*
 * Builds a stage character from its Json model and keeps its picture, facing, movement and drawing
 * order current. create picks the class and runs init, which makes the child sprite and fills
 * animationMap; changeAnimation later looks its entries up there. Frame animation runs on
 * modelSprite while movement runs on the unit's own node, so either can be replaced without
 * stopping the other. update reads the current StageView, so a stage must be in place before units
 * are updated.
 */
#include "units/UnitBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "units/AiStateBase.h"
#include "units/BossBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerBase.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"

using engine::Json;

namespace {

// Seconds each frame shows. Not a number, or not above zero, is the default;
// a delay shorter than a display frame would only make a repeating
// animation run its passes (and callbacks) many times in one frame, so it is
// raised to one display frame.
float frameDelay(const Json& rate) {
    // Written as a negated "greater than" so that NaN also takes the default. Of the usable
    // values, 0.001 is raised to 1/60 and 5000 is cut to 3600.
    if (!rate.is_number() || !(rate.number_value() > 0)) return UnitBase::kDefaultFrameRate;
    return float(std::clamp(rate.number_value(), double(UnitBase::kShortestFrameRate), 3600.0));
}

}  // namespace

UnitBase* UnitBase::create(const Json& model) {
    const int id = model["model_id"].int_value();
    UnitBase* unit = nullptr;
    // Ids of zero and below also take the player branch; 112 and 117 both give a mob. The class is
    // chosen before init checks that the id is numeric, so a rejected model still constructs a
    // unit, which the failure path releases.
    if (id <= 100) {
        unit = new PlayerBase();
    } else if (id >= 113 && id <= 116) {
        unit = new BossBase();
    } else {
        unit = new EnemyBase();
    }
    if (!unit->init(model)) {
        unit->release();
        return nullptr;
    }
    unit->modelId = id;
    unit->autorelease();
    return unit;
}

UnitBase::~UnitBase() {
    // The managers' lists do not own their units; a unit freed with its
    // scene must not be walked (or saved) by them afterwards.
    EnemyManager::unitFreed(this);
    PlayerManager::unitFreed(this);
    delete aiState;
}

bool UnitBase::init(const Json& model) {
    if (!engine::Node::init()) return false;
    if (!model["model_id"].is_number()) return false;
    modelId = model["model_id"].int_value();
    // loadAnimations never overwrites a name, so entries left from an earlier init would win over
    // the new model's.
    animationMap.clear();
    if (model["plist"].is_string()) {
        // The sheet has to be loaded before the "stop" animation starts below, since frames are
        // looked up by name in this cache.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(model["plist"].string_value());
    }
    modelSprite = engine::Sprite::create();
    if (modelSprite) {
        // Bottom centre, so the unit's position is the point at its feet; the drawing order in
        // update relies on that.
        modelSprite->setAnchorPoint({0.5f, 0});
        addChild(modelSprite);
    }
    if (model["animations"].is_array()) loadAnimations(model["animations"]);
    setScale(unitScale);
    changeAnimation("stop");
    facingLeft = false;
    return true;
}

void UnitBase::cleanup() {
    if (aiState) aiState->releaseAiTarget();
    engine::Node::cleanup();
}

void UnitBase::loadAnimations(const Json& animations) {
    for (const Json& entry : animations.array_items()) {
        const std::string name = entry["name"].string_value();
        animationMap.emplace(name, entry);  // the first entry of a name wins
    }
}

void UnitBase::changeAnimation(const std::string& name) {
    changeAnimation(name, nullptr);
}

void UnitBase::changeAnimation(const std::string& name, const std::function<void()>& onDone) {
    if (!modelSprite) return;
    const auto found = animationMap.find(name);
    if (found == animationMap.end()) return;
    const Json& entry = found->second;
    // Stopping by tag also drops the old animation's pending onDone. An entry without a frames
    // array still ends the old animation here, whereas an unknown name has already returned and
    // leaves it running.
    modelSprite->stopAllActionsByTag(kAnimationTag);
    const Json& frames = entry["frames"];
    if (!frames.is_array()) return;

    auto& cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> shown;
    if (name == "stop") {
        // Standing shows one still, a different one each time it starts.
        const auto& items = frames.array_items();
        // Guards the modulo below against a zero size.
        if (!items.empty()) {
            const Json& pick = items[size_t(engine::Random::lrand48()) % items.size()];
            if (auto* frame = cache.getSpriteFrameByName(pick.string_value()); frame && pick.is_string())
                shown.push_back(frame);
        }
    } else {
        for (const Json& item : frames.array_items()) {
            if (!item.is_string()) continue;
            if (auto* frame = cache.getSpriteFrameByName(item.string_value())) shown.push_back(frame);
        }
    }
    const float delay = frameDelay(entry["frame_rate"]);
    auto* animate = engine::Animate::create(engine::Animation::createWithSpriteFrames(shown, delay));
    engine::FiniteTimeAction* pass = animate;
    // The callback sits inside the repeated sequence: four frames at 0.3 s call onDone every 1.2
    // s, and just once when the entry disables repeating.
    if (onDone) pass = engine::Sequence::create({animate, engine::CallFunc::create(onDone)});
    // Any boolean "disable_repeat", even false, means play once.
    engine::Action* action = entry["disable_repeat"].is_bool()
                                 ? static_cast<engine::Action*>(pass)
                                 : static_cast<engine::Action*>(engine::RepeatForever::create(pass));
    if (!action) return;
    action->setTag(kAnimationTag);
    modelSprite->runAction(action);
}

void UnitBase::update(float dt) {
    // The AI goes first because it may move or turn the unit, and the facing and order below
    // should show that in the same frame.
    if (aiState) aiState->update(dt);
    setScaleX(facingLeft ? unitScale : -unitScale);
    // With an area from y 100 to 700, a unit at 300 gets order 400 and one at 500 gets 200.
    const engine::Rect& area = StageView::current().stageArea();
    // Units lower on the screen are drawn over those higher up.
    setLocalZOrder(int(area.origin.y + area.size.height - getPositionY()));
}

void UnitBase::faceTowards(engine::Vec2 point) {
    // An equal x counts as facing right.
    facingLeft = getPositionX() > point.x;
}

void UnitBase::moveTagged(engine::Vec2 target, float secondsPerPoint, std::function<void()> then) {
    // A movement cut short here never runs its then.
    stopAllActionsByTag(kMoveTag);
    // Time grows with distance, so speed is constant: 200 points at 0.01 take 2 s.
    const float duration = getPosition().distance(target) * secondsPerPoint;
    engine::FiniteTimeAction* move = engine::MoveTo::create(duration, target);
    if (then) move = engine::Sequence::create({move, engine::CallFunc::create(std::move(then))});
    move->setTag(kMoveTag);
    runAction(move);
}

void UnitBase::runDyingBlink() {
    if (!modelSprite) return;
    // Five blinks of 0.2 s and a last fade of 0.1 s make 1.1 s, the time AI_DIE waits before
    // removal.
    auto* blink = engine::Sequence::create({engine::EaseInOut::create(engine::FadeOut::create(0.1f), 2),
                                            engine::EaseInOut::create(engine::FadeIn::create(0.1f), 2)});
    modelSprite->runAction(engine::Sequence::create(
        {engine::Repeat::create(blink, 5), engine::EaseInOut::create(engine::FadeOut::create(0.1f), 2)}));
}

float UnitBase::modelHeight() const {
    return modelSprite ? modelSprite->getContentSize().height : 0;
}

engine::Vec2 UnitBase::randomPointInStageArea() {
    const engine::Rect& area = StageView::current().stageArea();
    // An area from 0 to 960 gives 50 to 910; a side shorter than 100 would put the lower bound
    // above the upper.
    const int left = int(area.origin.x + 50);
    const int right = int(area.origin.x + area.size.width - 50);
    const int bottom = int(area.origin.y + 50);
    const int top = int(area.origin.y + area.size.height - 50);
    const int x = engine::Random::randomInt(left, right);
    const int y = engine::Random::randomInt(bottom, top);
    return {float(x), float(y)};
}

std::string UnitBase::findFrameSpriteInModel(const Json& model, std::string name, int index) {
    for (const Json& entry : model["animations"].array_items()) {
        if (entry["name"].string_value() != name) continue;
        // The first entry of the name decides, as in loadAnimations, even when it has no such
        // frame.
        const Json& frame = entry["frames"][index];
        return frame.is_string() ? frame.string_value() : "";
    }
    return "";
}
