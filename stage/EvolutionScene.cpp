/*
 * Plays the change of a player unit from one form to another as a chain of phases, then replaces
 * the running scene with the clear scenario. init() puts both units on one spot, the new one
 * hidden, and waits in phase 1. From there phaseEnter() and timed callbacks drive each other: the
 * scheduled darken() leads to phase 3, an action sequence to phase 4 and the end of the spotlight
 * to phase 5. phase_ decides whether a tap counts, which it does in phases 1 and 5. share() and
 * handOver() finish the chain.
 */
#include "stage/EvolutionScene.h"

#include <memory>

#include "bridge/ShareManager.h"
#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "common/LocalizedString.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "stage/UpperScreens.h"
#include "toolkit/EffectTemplete.h"
#include "toolkit/SoundWrapper.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

std::string sound(const char* name) {
    return MakeStringCombine(2, EvolutionScene::kSoundFolder, name);
}
std::string etcImage(const char* name) {
    return MakeStringCombine(2, EvolutionScene::kEtcFolder, name);
}

}  // namespace

engine::Scene* EvolutionScene::createScene(int currentModelId, int targetModelId,
                                           const std::string& clearScript) {
    auto* layer = new EvolutionScene();
    // After a failed init() the layer is not yet in the autorelease pool, so it is deleted by
    // hand. The caller then gets the story scene and still reaches the clear scenario.
    if (!layer->init(currentModelId, targetModelId, clearScript)) {
        delete layer;
        return UpperScreens::makeStoryScene(clearScript, false);
    }
    layer->autorelease();
    return engine::Scene::createHolding(layer);
}

bool EvolutionScene::init(int currentModelId, int targetModelId, const std::string& clearScript) {
    // Comes before the model lookup, so the music stops on the fallback path too.
    SoundWrapper::stopBGM();
    const std::map<int, engine::Json>& models = PlayerManager::getInstance()->modelMap;
    const auto current = models.find(currentModelId);
    const auto target = models.find(targetModelId);
    // Both ids are checked before anything is built, so a failure here leaves no child or listener
    // to undo.
    if (current == models.end() || target == models.end()) return false;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({100, 100, 255, 255}, visible.width, visible.height)) return false;
    targetModelId_ = targetModelId;
    clearScript_ = clearScript;
    const engine::Json& newModel = target->second;
    // A model without a line leaves evolutionLine_ empty; phase 5 then shows a blank text and
    // still waits for its tap.
    if (newModel["evol_ment"].is_string()) evolutionLine_ = newModel["evol_ment"].string_value();
    targetName_ = newModel["name"].is_string() ? newModel["name"].string_value() : "???";

    if (engine::Sprite* background = engine::Sprite::create(etcImage("evol_bg.jpeg"))) {
        background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        addChild(background);
    }
    // Both forms share this point, so the swap shows no jump. On a layer 1000 high it lies at 500
    // - 210 = 290.
    const engine::Vec2 unitPosition(visible.width * 0.5f, visible.height * 0.5f - kUnitDrop);
    // The units are held as children of the layer, and these members are plain pointers. They stay
    // valid because the swap hides the old unit instead of removing it. Either can be null, so
    // later uses check first.
    oldUnit_ = UnitBase::create(current->second);
    if (oldUnit_) {
        // So that colouring the unit colours its sprites.
        oldUnit_->setCascadeColorEnabled(true);
        oldUnit_->setPosition(unitPosition);
        addChild(oldUnit_);
    }
    newUnit_ = UnitBase::create(newModel);
    if (newUnit_) {
        newUnit_->setPosition(unitPosition);
        newUnit_->setVisible(false);
        addChild(newUnit_);
    }

    if (engine::Scale9Sprite* box = engine::Scale9Sprite::create("res/Scenario/GUI/DefaultDialog.png")) {
        box->setAnchorPoint({0, 0});
        box->setPosition(10, 0);
        box->setPreferredSize({730, 330});
        // Order 100 keeps the box in front of the units, bursts and spotlight, which are added
        // with the default order.
        addChild(box, 100);
        textLabel_ = engine::Label::createWithTTF(localizedString("EVOLUTION_MENT", ""), "fonts/MTLmr3m.ttf",
                                                  30, {670, 165}, engine::TextHAlignment::LEFT,
                                                  engine::TextVAlignment::TOP);
        if (textLabel_) {
            textLabel_->setTextColor({0, 0, 0, 255});
            textLabel_->setLineBreakWithoutSpace(false);
            textLabel_->setAnchorPoint({0, 0});
            textLabel_->setPosition(30, 57);
            textLabel_->setMaxLineWidth(670);
            box->addChild(textLabel_);
        }
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The bounding box is in the parent's space, so the touch is converted with the parent and not
    // with this layer.
    listener->onTouchBegan = [this](engine::Touch* touch) {
        const engine::Vec2 at =
            getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        return getBoundingBox().containsPoint(at);
    };
    listener->onTouchEnded = [this](engine::Touch*) {
        if (phase_ == 1) {
            phaseEnter(2);
        } else if (phase_ == 5) {
            // Leaving phase 5 before share() runs makes further taps do nothing while the share
            // dialog or the cross-fade is up.
            phase_ = 6;
            share();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    phase_ = 1;
    return true;
}

std::string EvolutionScene::shareKey() const {
    return "evol_" + std::to_string(targetModelId_);
}

// Stores the phase first, then starts its effects. Phases 2, 3 and 4 have an entry step; the other
// numbers are just recorded, as phase 5 is once the evolution line is set.
void EvolutionScene::phaseEnter(int phase) {
    phase_ = phase;
    switch (phase) {
        case 2:
            SoundWrapper::playSE(sound("27_drumroll"));
            if (textLabel_) textLabel_->setString("");
            // The three channels start from full, so the darkening begins at the unit's normal
            // colours.
            red_ = green_ = blue_ = 255;
            schedule([this](float dt) { darken(dt); }, kDarkeningKey);
            break;
        case 3: {
            // The drum roll must be stopped before the closing beat starts; the other way round
            // would cut off the beat as well.
            SoundWrapper::stopAllSE();
            SoundWrapper::playSE(sound("28_rollfinish"));
            const engine::Vec2 origin =
                oldUnit_ ? oldUnit_->getPosition() : engine::Vec2(getContentSize().width * 0.5f, 0);
            // With the unit at height 290 the bursts appear at 390 and 540. Without a unit they
            // rise from the bottom edge, at 100 and 250.
            for (float rise : {100.0f, 250.0f}) {
                if (engine::Node* burst = EffectTemplete::evolution(kBurstSeconds)) {
                    burst->setPosition(origin + engine::Vec2(0, rise));
                    addChild(burst);
                    bursts_.push_back(burst);
                }
            }
            // The swap happens in the middle of this sequence, 1.5 seconds in. Phase 4 starts from
            // that callback, so the delay after it does not hold the fanfare back.
            runAction(engine::Sequence::create({
                engine::DelayTime::create(kBurstSeconds),
                engine::CallFunc::create([this] {
                    // bursts_ holds plain pointers, so it is emptied as soon as the nodes have
                    // left the layer.
                    for (engine::Node* burst : bursts_) burst->removeFromParent();
                    bursts_.clear();
                    if (oldUnit_) oldUnit_->setVisible(false);
                    if (newUnit_) newUnit_->setVisible(true);
                    phaseEnter(4);
                }),
                engine::DelayTime::create(kBurstSeconds),
            }));
            break;
        }
        case 4: {
            SoundWrapper::playSE(sound("11_trumpet"));
            // Both branches below end in this callback, so phase 5 is reached with or without the
            // spotlight picture.
            auto reveal = [this] {
                if (textLabel_) textLabel_->setString(evolutionLine_);
                phaseEnter(5);
            };
            engine::Sprite* spotlight = engine::Sprite::create(etcImage("spot_light.png"));
            if (!spotlight) {
                // Without its picture the spotlight still takes its time.
                runAction(engine::Sequence::create(
                    {engine::DelayTime::create(kSpotlightSeconds), engine::CallFunc::create(reveal)}));
                break;
            }
            const engine::Size size = getContentSize();
            // Anchored at its top edge and flattened to zero height, the light grows downwards
            // from the top of the layer.
            spotlight->setAnchorPoint({0.5f, 1});
            spotlight->setPosition(size.width * 0.5f, size.height);
            spotlight->setOpacity(100);
            spotlight->setScaleY(0);
            addChild(spotlight);
            spotlight->runAction(engine::Sequence::create({
                engine::EaseOut::create(engine::ScaleTo::create(kSpotlightSeconds, 1), kSpotlightEaseRate),
                engine::CallFunc::create(reveal),
            }));
            break;
        }
        default:
            break;
    }
}

void EvolutionScene::darken(float dt) {
    killValue(red_, kDarkeningSpeed, dt);
    killValue(green_, kDarkeningSpeed, dt);
    killValue(blue_, kDarkeningSpeed, dt);
    if (oldUnit_) oldUnit_->setColor({uint8_t(red_), uint8_t(green_), uint8_t(blue_)});
    if (red_ <= 0 && green_ <= 0 && blue_ <= 0) {
        // Unscheduled before phase 3 is entered, so the next frame cannot call darken() again and
        // start the bursts twice.
        unschedule(kDarkeningKey);
        phaseEnter(3);
    }
}

void EvolutionScene::share() {
    const std::string key = shareKey();
    // A form already on the shared list skips the offer and goes straight to the scenario.
    if (GameApplication::checkSharedFlag(key)) {
        handOver();
        return;
    }
    const std::string message = fillLocalizedFormat(localizedString("SHARE_MENT_EVOL", ""), {targetName_});
    // The answer may come when the share dialog closes; this layer stays
    // alive until then, as the running scene's child.
    engine::RefPtr<engine::Node> keep(this);
    // The flag is shared by the callback and the code after the call, because the answer may
    // arrive during showShareDialog() or long after it. Whichever side sets it first does the
    // hand-over, so the scene is replaced once.
    auto answered = std::make_shared<bool>(false);
    const bool shown = ShareManager::getInstance()->showShareDialog(
        "evol", message, this, [this, keep, key, answered](bool shared) {
            if (*answered) return;
            *answered = true;
            // A refusal is not recorded, so the offer comes again the next time this form is
            // reached.
            if (shared) GameApplication::addSharedFlag(key);
            handOver();
        });
    // With no dialog and no answer nothing else would move the scene on, since taps are ignored in
    // phase 6.
    if (!shown && !*answered) {
        *answered = true;
        handOver();
    }
}

void EvolutionScene::handOver() {
    engine::Scene* story = UpperScreens::makeStoryScene(clearScript_, false);
    if (!story) return;
    // If the fade cannot be made, the story replaces this scene without a transition.
    if (engine::TransitionCrossFade* fade = engine::TransitionCrossFade::create(kHandOverSeconds, story)) {
        engine::Director::getInstance()->replaceScene(fade);
    } else {
        engine::Director::getInstance()->replaceScene(story);
    }
}
