// The visual commands of a step, and the flag and pause commands. Every
// command starts what it does and returns at once; the step's tap or delay
// never waits for an animation.
#include <vector>

#include "common/GameApplication.h"
#include "common/SaveKeys.h"
#include "common/ScenarioFlagName.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TiledFadeOutDown.h"
#include "scenario/ScriptManager.h"

namespace {

constexpr float kDefaultTime = 1;
// The length of one flash, brightening and fading together.
constexpr float kShineFlashSeconds = 0.1f;
constexpr uint8_t kShineAlpha = 200;
constexpr int kMostFlashes = 100000;
constexpr int kShakeMoves = 20;
constexpr int kShakeReach = 50;
constexpr float kShakeEaseRate = 2;
constexpr int kBlindRows = 30;

// A "time" that is not a JSON number, such as the text "2", counts as missing.
float timeOf(const engine::Json& command) {
    return command["time"].is_number() ? float(command["time"].number_value()) : kDefaultTime;
}

// [x, y], a missing element reading as 0; `fallback` when it is no array.
engine::Vec2 pairOf(const engine::Json& value, engine::Vec2 fallback) {
    if (!value.is_array()) return fallback;
    return {float(value[0].number_value()), float(value[1].number_value())};
}

// The first easing key present with a number, in the order in/out, in, out.
engine::ActionInterval* eased(engine::ActionInterval* action, const engine::Json& command) {
    if (command["ease_inout"].is_number()) {
        return engine::EaseInOut::create(action, float(command["ease_inout"].number_value()));
    }
    if (command["ease_in"].is_number())
        return engine::EaseIn::create(action, float(command["ease_in"].number_value()));
    if (command["ease_out"].is_number()) {
        return engine::EaseOut::create(action, float(command["ease_out"].number_value()));
    }
    return action;
}

// The "delay" wait followed by the action, or the action alone.
engine::FiniteTimeAction* afterDelay(engine::FiniteTimeAction* action, const engine::Json& command) {
    if (!command["delay"].is_number()) return action;
    return engine::Sequence::create(
        {engine::DelayTime::create(float(command["delay"].number_value())), action});
}

}  // namespace

// Takes one command or a list of them; a value of another kind does nothing. A list runs in order
// within this call, so a command can act on a sprite that an earlier one in the same list added.
void ScriptManager::processCommand(const engine::Json& command) {
    if (command.is_array()) {
        // A copy: a command may end up replacing the file the list lives in.
        const engine::Json::array commands = command.array_items();
        for (const engine::Json& each : commands) interpreteCommand(each);
    } else if (command.is_object()) {
        interpreteCommand(command);
    }
}

// The three fixed names are answered by their getters before root_'s children are searched, so a
// child with one of those names is not looked up here.
engine::Node* ScriptManager::findObject(const std::string& name) {
    if (name == "bg_sprite") return getBackground();
    if (name == "dialog_sprite") return getDialogBox();
    if (name == "nameplate_sprite") return getNamePlate();
    return root_ ? root_->getChildByName(name) : nullptr;
}

// Runs one command. A missing "target" or "action" reads as an empty string, and an unknown action
// does nothing. The order of the branches matters: those before the null check manage without an
// existing target, those after it use the target directly.
void ScriptManager::interpreteCommand(const engine::Json& command) {
    if (!root_) return;
    const std::string name = command["target"].is_string() ? command["target"].string_value() : "";
    const std::string action = command["action"].is_string() ? command["action"].string_value() : "";
    // Looked up even for add_sprite, which needs the node of that name in order to replace it.
    engine::Node* target = findObject(name);

    if (action == "add_sprite") {
        addSprite(target, command, name);
    } else if (action == "set_flag") {
        setFlag(command, name);
    } else if (action == "shine") {
        shine(command);
    } else if (action == "screen_shake") {
        screenShake(command);
    } else if (action == "blind_vertical") {
        blindVertical(target, command, name);
    } else if (action == "pause") {
        // Only lowers the flag; later commands of the same list still run, because
        // processCommand() does not look at it.
        active_ = false;
    } else if (!target) {
        return;
    } else if (action == "remove_sprite") {
        target->removeFromParent();
    } else if (action == "show") {
        target->setVisible(true);
    } else if (action == "hide") {
        target->setVisible(false);
    } else if (action == "scale_sprite" || action == "move_sprite" || action == "fade_in" ||
               action == "fade_out") {
        runTimed(target, command, action);
    }
}

// Puts a picture under root_ by name, taking the place of a node that already has the name, so
// findObject() does not meet two of them. Without a "file_path" the old node stays; with one it is
// removed before the new picture loads, so it is gone even when loading fails.
void ScriptManager::addSprite(engine::Node* existing, const engine::Json& command, const std::string& name) {
    if (!command["file_path"].is_string()) return;
    if (existing) existing->removeFromParent();
    engine::Sprite* sprite = engine::Sprite::create(command["file_path"].string_value());
    if (!sprite) return;
    const engine::Size size = root_->getContentSize();
    sprite->setPosition(pairOf(command["pos"], {size.width * 0.5f, size.height * 0.5f}));
    // A "scale" has to be an array of both factors: a plain number is ignored, and [2] reads as
    // (2, 0), which flattens the picture.
    if (command["scale"].is_array()) {
        const engine::Vec2 scale = pairOf(command["scale"], {1, 1});
        sprite->setScale(scale.x, scale.y);
    }
    sprite->setName(name);
    root_->addChild(sprite, 0);
}

void ScriptManager::setFlag(const engine::Json& command, const std::string& name) {
    // An album replay plays the story again without changing the play in
    // progress, and a name the resets could not find again is never stored.
    if (replay_ || !isScenarioFlagName(name)) return;
    // A command without a numeric "value" raises the flag to 1.
    const int value = command["value"].is_number() ? command["value"].int_value() : 1;
    engine::SaveStore& store = engine::SaveStore::getInstance();
    store.setIntegerForKey(SaveKeys::key(name), value);
    GameApplication::addUsedFlag(name);
    // Flushed last, so that anything addUsedFlag() puts into the store is covered as well.
    store.flush();
}

// Starts one of the four timed actions that interpreteCommand() lets through; the last branch is
// therefore fade_out. The start state of a fade is set at once, not after the "delay".
void ScriptManager::runTimed(engine::Node* target, const engine::Json& command, const std::string& action) {
    const float time = timeOf(command);
    engine::ActionInterval* basic = nullptr;
    if (action == "scale_sprite") {
        const engine::Vec2 scale = pairOf(command["scale"], {1, 1});
        basic = engine::ScaleTo::create(time, scale.x, scale.y);
    } else if (action == "move_sprite") {
        basic = engine::MoveTo::create(time, pairOf(command["pos"], {1, 1}));
    } else if (action == "fade_in") {
        // Made visible but fully transparent straight away: with a "delay" of 2 the node stays
        // unseen for two seconds and then fades in.
        target->setVisible(true);
        target->setOpacity(0);
        basic = engine::FadeIn::create(time);
    } else {
        // A hidden node appears at full opacity and stays so through the "delay". After the fade
        // it is still in the tree and visible at opacity 0, so "show" alone does not bring it
        // back.
        target->setVisible(true);
        target->setOpacity(255);
        basic = engine::FadeOut::create(time);
    }
    // The easing wraps only the motion and the delay stands outside it, so the wait is not curved.
    // A "delay" of 0.5 and a "time" of 2 end after 2.5 seconds.
    target->runAction(afterDelay(eased(basic, command), command));
}

// Flashes a white layer over "time" seconds. The layer hangs on the running scene, not on root_,
// and removes itself at the end of its sequence, so nobody has to keep a pointer to it.
void ScriptManager::shine(const engine::Json& command) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const engine::Size size = scene->getContentSize();
    engine::LayerColor* flash =
        engine::LayerColor::create({255, 255, 255, kShineAlpha}, size.width, size.height);
    if (!flash) return;
    flash->setGlobalZOrder(0);
    // Starts transparent, so nothing shows during a "delay" and the first flash rises from 0.
    flash->setOpacity(0);
    scene->addChild(flash);

    // Clamped before the conversion: a huge "time" in a file must not make
    // the count overflow.
    const float count = timeOf(command) / kShineFlashSeconds;
    // A "time" of 0.25 gives 2.5, cut down to 2 flashes; one below 0.1, or a negative one, gives
    // none.
    const int flashes = count >= float(kMostFlashes) ? kMostFlashes : count > 0 ? int(count) : 0;
    std::vector<engine::FiniteTimeAction*> parts;
    if (command["delay"].is_number())
        parts.push_back(engine::DelayTime::create(float(command["delay"].number_value())));
    // With no flashes the Repeat is left out, and the layer is just removed after any delay.
    if (flashes > 0) {
        const float half = kShineFlashSeconds / 2;
        parts.push_back(engine::Repeat::create(
            engine::Sequence::create({engine::FadeTo::create(half, 255), engine::FadeTo::create(half, 0)}),
            unsigned(flashes)));
    }
    parts.push_back(engine::RemoveSelf::create());
    flash->runAction(engine::Sequence::create(parts));
}

// Shakes the first Layer among the running scene's children through random points, then puts it
// back. It reads "time" but no "delay".
void ScriptManager::screenShake(const engine::Json& command) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    engine::Node* layer = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<engine::Layer*>(child)) {
            layer = child;
            break;
        }
    }
    if (!layer) return;
    // The moves share the time evenly: one second gives 20 moves of 0.05 seconds.
    const float stepTime = timeOf(command) / kShakeMoves;
    std::vector<engine::FiniteTimeAction*> moves;
    for (int i = 0; i < kShakeMoves; ++i) {
        // These are positions around the origin, not steps from the last one, so the layer stays
        // within 50 points on each axis however many moves there are.
        const engine::Vec2 to(float(engine::Random::randomInt(-kShakeReach, kShakeReach)),
                              float(engine::Random::randomInt(-kShakeReach, kShakeReach)));
        moves.push_back(engine::EaseOut::create(engine::MoveTo::create(stepTime, to), kShakeEaseRate));
    }
    // Takes no time and ends the shake at (0, 0). This relies on the layer resting there; one
    // placed elsewhere would be left at the origin.
    moves.push_back(engine::MoveTo::create(0, engine::Vec2::ZERO));
    layer->runAction(engine::Sequence::create(moves));
}

// Lays a curtain into a NodeGrid and lets it fade away in strips. The curtain is a copy of the
// target sprite or, for "black_screen" when no node has that name, a black rectangle over all of
// root_.
void ScriptManager::blindVertical(engine::Node* target, const engine::Json& command,
                                  const std::string& name) {
    const engine::Size visible = root_->getContentSize();
    engine::Rect area(0, 0, visible.width, visible.height);
    engine::Node* curtain = nullptr;
    if (target) {
        auto* sprite = dynamic_cast<engine::Sprite*>(target);
        // Only a sprite with a frame can be copied; with another kind of node the command does
        // nothing.
        if (!sprite || !sprite->getSpriteFrame()) return;
        engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
        if (!copy) return;
        // The copy lies over the target, so the wipe shows the target itself
        // going away strip by strip.
        area = target->getBoundingBox();
        // The copy comes from the unscaled frame, so it needs the target's scale, while the
        // bounding box already includes it. The box's centre is used because it does not depend on
        // the target's anchor. The box is in the coordinates of the target's parent, so this fits
        // targets that are direct children of root_.
        copy->setScale(target->getScaleX(), target->getScaleY());
        copy->setPosition(area.getMidX(), area.getMidY());
        curtain = copy;
    } else if (name == "black_screen") {
        engine::DrawNode* black = engine::DrawNode::create();
        if (!black) return;
        black->drawSolidRect({0, 0}, {visible.width, visible.height}, {0, 0, 0, 1});
        curtain = black;
    } else {
        return;
    }
    engine::NodeGrid* grid = engine::NodeGrid::create(area);
    if (!grid) return;
    grid->setAnchorPoint({0, 0});
    grid->addChild(curtain);
    root_->addChild(grid, 0);
    std::vector<engine::FiniteTimeAction*> parts;
    // The curtain is already in place during the wait, so a delayed "black_screen" is fully black
    // until the wipe starts.
    if (command["delay"].is_number())
        parts.push_back(engine::DelayTime::create(float(command["delay"].number_value())));
    // One column by 30 rows makes each strip as wide as the area; on an area 600 high a strip is
    // 20 high.
    parts.push_back(engine::TiledFadeOutDown::create(timeOf(command), {1, kBlindRows}));
    // Removing the grid takes the curtain, its child, along with it.
    parts.push_back(engine::RemoveSelf::create());
    grid->runAction(engine::Sequence::create(parts));
}
