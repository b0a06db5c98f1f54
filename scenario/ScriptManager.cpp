// Loading, the step order, switches, taps, delays and hand-overs. Commands
// are in ScriptCommands.cpp, dialogue text in ScriptText.cpp.
#include "scenario/ScriptManager.h"

#include <memory>

#include "bridge/ShareManager.h"
#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "common/LocalizedString.h"
#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenario/EndingScene.h"
#include "scenario/NameInputScene.h"
#include "scenario/StoryScene.h"
#include "scenario/TitleScene.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "stage/TutorialScene.h"
#include "toolkit/SoundWrapper.h"

namespace {

// [x, y, w, h], a missing element reading as 0.
engine::Rect readRect(const engine::Json& value) {
    return {float(value[0].number_value()), float(value[1].number_value()), float(value[2].number_value()),
            float(value[3].number_value())};
}

// Wraps into one byte rather than clamping: 300 becomes 44, and -1 becomes 255 because the
// conversion to unsigned comes before the modulo.
uint8_t colourComponent(const engine::Json& value) {
    return uint8_t(unsigned(value.int_value()) % 256);
}

// The name must be longer than the ending itself, so a bare ".json" is not a file and handOver()
// looks it up as a label.
bool isFileTarget(const std::string& target) {
    static const std::string kEnding = ".json";
    return target.size() > kEnding.size() &&
           target.compare(target.size() - kEnding.size(), kEnding.size(), kEnding) == 0;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The scene factories may yield null; the running scene then stays instead of being replaced by
// nothing.
void replaceRunningScene(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace

ScriptManager::ScriptManager() = default;

// root_ is still null when init() was never called or rejected its file, hence the check.
ScriptManager::~ScriptManager() {
    if (root_) root_->removeFromParent();
}

bool ScriptManager::init(const std::string& path) {
    engine::Json file = readJsonFromFile(path);
    // Checked on a local value before any member is assigned, so a rejected file leaves the
    // interpreter as it was constructed.
    if (!file.is_object() || !file["model_id"].is_number() || !file["flow"].is_array()) return false;
    file_ = std::move(file);
    path_ = path;
    modelId_ = file_["model_id"].int_value();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root_ = engine::LayerColor::create({0, 0, 0, 255}, visible.width, visible.height);
    if (!root_) return false;
    // The default box and plate come before the file's own settings are read, so a file that gives
    // only "dialog_rect" or "nameplate_rect" has an object to apply it to.
    buildDialogBox(MakeStringCombine(2, kGuiFolder, kDefaultDialog));
    buildNamePlate(MakeStringCombine(2, kGuiFolder, kDefaultNamePlate));
    if (engine::Scale9Sprite* box = getDialogBox()) {
        face_ = engine::Sprite::create(kStartFace);
        if (face_) {
            face_->setAnchorPoint({0, 0});
            face_->setPosition(kFacePosition);
            box->addChild(face_.get());
        }
    }

    // The file's speed is kept apart as the default because showLine() returns to it for each line
    // that has no "talk_speed" of its own.
    if (file_["talk_speed"].is_number()) defaultTalkSpeed_ = float(file_["talk_speed"].number_value());
    talkSpeed_ = defaultTalkSpeed_;
    checkSettingChange(file_);

    // An element that is not an object becomes an empty step instead of being dropped, so step
    // indices match positions in "flow". Such a step hides the box and the plate and waits for a
    // tap.
    for (const engine::Json& element : file_["flow"].array_items()) {
        steps_.push_back(element.is_object() ? element : engine::Json(engine::Json::object{}));
    }
    // Must be set before stepFlow(0), which checks its index against it. With an empty "flow" that
    // call does nothing and currentIndex_ stays -1.
    stepCount_ = int(steps_.size());
    currentIndex_ = -1;
    stepFlow(0);
    setTouchListener();
    return true;
}

// ---- the built-in objects --------------------------------------------------
// A command may take any of them off the stage; a reference whose object no
// longer hangs where the interpreter put it counts as absent, so nothing is
// ever done to a removed object (the reference only keeps it from dangling).

engine::Sprite* ScriptManager::getBackground() const {
    return background_ && root_ && background_->getParent() == root_.get() ? background_.get() : nullptr;
}

engine::Scale9Sprite* ScriptManager::getDialogBox() const {
    return dialogBox_ && root_ && dialogBox_->getParent() == root_.get() ? dialogBox_.get() : nullptr;
}

// Goes through getDialogBox(), so a label still attached to a box that has itself been taken off
// the root layer also counts as absent. getFace() and getNameLabel() follow the same chain.
engine::Label* ScriptManager::getTextLabel() const {
    engine::Scale9Sprite* box = getDialogBox();
    return box && textLabel_ && textLabel_->getParent() == box ? textLabel_.get() : nullptr;
}

engine::Sprite* ScriptManager::getFace() const {
    engine::Scale9Sprite* box = getDialogBox();
    return box && face_ && face_->getParent() == box ? face_.get() : nullptr;
}

engine::Scale9Sprite* ScriptManager::getNamePlate() const {
    return namePlate_ && root_ && namePlate_->getParent() == root_.get() ? namePlate_.get() : nullptr;
}

engine::Label* ScriptManager::getNameLabel() const {
    engine::Scale9Sprite* plate = getNamePlate();
    return plate && nameLabel_ && nameLabel_->getParent() == plate ? nameLabel_.get() : nullptr;
}

// Replaces the box and everything that depends on it. The text label and the face hang under the
// old box, so both references are dropped with it; the new box has an empty label and no face
// until a step names one. The text area returns to its default, and a line still appearing stops
// being typed. If the image does not load, the old box is gone all the same and the box is absent.
void ScriptManager::buildDialogBox(const std::string& image) {
    if (engine::Scale9Sprite* old = getDialogBox()) old->removeFromParent();
    dialogBox_ = nullptr;
    textLabel_ = nullptr;
    face_ = nullptr;
    textArea_ = kTextArea;
    typing_ = false;
    dialogBox_ = engine::Scale9Sprite::create(image);
    if (!dialogBox_) return;
    dialogBox_->setAnchorPoint({0, 0});
    dialogBox_->setPosition(kDialogRect.origin);
    dialogBox_->setPreferredSize(kDialogRect.size);
    root_->addChild(dialogBox_.get(), kFrontZOrder);

    textLabel_ = engine::Label::createWithTTF("", kFont, kTextFontSize, textArea_.size,
                                              engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!textLabel_) return;
    textLabel_->setTextColor({0, 0, 0, 255});
    textLabel_->setLineBreakWithoutSpace(false);
    textLabel_->setAnchorPoint({0, 0});
    dialogBox_->addChild(textLabel_.get());
    // Has to follow both addChild() calls, since layOutText() finds the label through
    // getTextLabel(), which checks the parents. Without a face the text starts at x 30 and is 670
    // wide; with one, the 197 inset makes that x 227 and width 473.
    layOutText();
}

// Only the plate is made here. Its label is created by changeNameLabel() when the first name is
// shown, so dropping nameLabel_ is enough to get a fresh label on the new plate.
void ScriptManager::buildNamePlate(const std::string& image) {
    if (engine::Scale9Sprite* old = getNamePlate()) old->removeFromParent();
    nameLabel_ = nullptr;
    namePlate_ = engine::Scale9Sprite::create(image);
    if (!namePlate_) return;
    namePlate_->setAnchorPoint({0, 0});
    namePlate_->setPosition(kDialogRect.origin);
    namePlate_->setPreferredSize(kDialogRect.size);
    // Stays hidden until a step gives a non-empty "name"; a line without that key leaves the
    // plate's visibility alone.
    namePlate_->setVisible(false);
    root_->addChild(namePlate_.get(), kFrontZOrder);
}

void ScriptManager::changeBackground(const std::string& image) {
    if (engine::Sprite* background = getBackground()) {
        // Only the picture changes; an image that does not load keeps the old one.
        if (engine::Sprite* picture = engine::Sprite::create(image))
            background->setSpriteFrame(picture->getSpriteFrame());
        return;
    }
    background_ = engine::Sprite::create(image);
    if (!background_) return;
    const engine::Size size = root_->getContentSize();
    background_->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Z-order 0 keeps the background behind the box and the plate, which sit at kFrontZOrder, even
    // when it is created after them.
    root_->addChild(background_.get(), 0);
}

// Applies the dressing keys of the file, a step or a switch case; an absent key leaves the current
// state alone, so the settings last from step to step. The order matters: buildDialogBox() and
// buildNamePlate() reset the frame, and the former the text area as well, so each sprite key is
// handled before its rect keys. Reversed, a step giving both would lose its rects.
void ScriptManager::checkSettingChange(const engine::Json& json) {
    if (!root_) return;
    if (json["bgm"].is_string()) {
        const std::string& music = json["bgm"].string_value();
        // An empty name is the way to ask for silence; a missing key lets the current music play
        // on.
        if (music.empty()) {
            SoundWrapper::stopBGM();
        } else {
            SoundWrapper::playBGM(music, true);
        }
    }
    if (json["bg_color"].is_array() && json["bg_color"].array_items().size() >= 3) {
        const engine::Json& colour = json["bg_color"];
        root_->setColor({colourComponent(colour[0]), colourComponent(colour[1]), colourComponent(colour[2])});
        // With three components the opacity stays as it was; only a fourth one changes it.
        if (colour.array_items().size() >= 4) root_->setOpacity(colourComponent(colour[3]));
    }
    if (json["bg_sprite"].is_string()) changeBackground(json["bg_sprite"].string_value());
    if (json["dialog_sprite"].is_string()) buildDialogBox(json["dialog_sprite"].string_value());
    if (json["dialog_rect"].is_array()) {
        if (engine::Scale9Sprite* box = getDialogBox()) {
            const engine::Rect rect = readRect(json["dialog_rect"]);
            box->setPosition(rect.origin);
            box->setPreferredSize(rect.size);
        }
    }
    if (json["dialog_text_rect"].is_array() && getTextLabel()) {
        textArea_ = readRect(json["dialog_text_rect"]);
        layOutText();
    }
    if (json["nameplate_sprite"].is_string()) buildNamePlate(json["nameplate_sprite"].string_value());
    if (json["nameplate_rect"].is_array()) {
        if (engine::Scale9Sprite* plate = getNamePlate()) {
            const engine::Rect rect = readRect(json["nameplate_rect"]);
            plate->setPosition(rect.origin);
            plate->setPreferredSize(rect.size);
        }
    }
    // For a step with a line this value is provisional: showLine() starts again from the file's
    // default and reads the same key itself, so one step's speed does not carry over to the next
    // line.
    if (json["talk_speed"].is_number()) talkSpeed_ = float(json["talk_speed"].number_value());
}

// ---- flow ------------------------------------------------------------------

void ScriptManager::runFlow(const engine::Json& step) {
    checkSettingChange(step);

    if (step["se"].is_string()) {
        const std::string& effect = step["se"].string_value();
        if (effect.empty()) {
            SoundWrapper::stopAllSE();
        } else {
            SoundWrapper::playSE(effect);
        }
    }

    hasLine_ = false;
    // An empty string still counts as a line and keeps the box on screen; only a missing or
    // non-string "text" hides it.
    if (step["text"].is_string()) {
        showLine(step);
    } else {
        if (engine::Scale9Sprite* box = getDialogBox()) box->setVisible(false);
        if (engine::Scale9Sprite* plate = getNamePlate()) plate->setVisible(false);
        typing_ = false;
    }

    if (step.has("command") && !step["command"].is_null()) processCommand(step["command"]);

    // Each step starts from these defaults, so neither a target nor a delay is left over from the
    // step before. "target" and "delay" are independent: a step with both jumps once the time is
    // up, one with only a delay goes on to the next index.
    waitForTap_ = true;
    jumpTarget_.clear();
    delayCountDown_ = -1;
    const engine::Json& next = step["step"];
    if (next.is_object()) {
        if (next["target"].is_string()) jumpTarget_ = next["target"].string_value();
        if (next["delay"].is_number()) {
            waitForTap_ = false;
            delayCountDown_ = float(next["delay"].number_value());
        }
    }

    // Comes last because the chosen case runs through runFlow() and sets the same fields again. If
    // the step has the target "a" and the matching case has no "step", the target ends up empty
    // and a tap leads to the next index. The case also decides anew whether a line is shown.
    if (step["switch"].is_object()) processSwitch(step["switch"]);
}

void ScriptManager::processSwitch(const engine::Json& switchObject) {
    if (!switchObject["target"].is_string() || !switchObject["case"].is_array()) return;
    // A flag that was never saved reads as 0, so a case with value 0 also covers the player who
    // has not set it yet.
    const int flag = engine::SaveStore::getInstance().getIntegerForKey(
        SaveKeys::key(switchObject["target"].string_value()), 0);
    // The first matching case wins and later duplicates are ignored. Without a match, the step's
    // own line, target and delay stand.
    for (const engine::Json& option : switchObject["case"].array_items()) {
        if (option["value"].int_value() == flag) {
            // A copy: the case's own commands may end up replacing this file's steps.
            const engine::Json chosen = option;
            runFlow(chosen);
            return;
        }
    }
}

void ScriptManager::stepFlow(int index) {
    if (index < 0 || index >= stepCount_) return;
    // Set here only, not in runFlow(), so while a switch case plays, currentIndex_ and
    // currentStep_ still refer to the step that contains the switch.
    currentIndex_ = index;
    currentStep_ = steps_[size_t(index)];
    // A separate copy, so the object being processed stays intact even if something in runFlow()
    // starts another step and overwrites currentStep_.
    const engine::Json step = currentStep_;
    runFlow(step);
}

void ScriptManager::stepFlow(const std::string& name) {
    int index = 0;
    while (index < stepCount_) {
        const engine::Json& label = steps_[size_t(index)]["flow_name"];
        if (label.is_string() && label.string_value() == name) break;
        ++index;
    }
    // When no label matches, index equals stepCount_, which the range check in the other overload
    // turns into doing nothing.
    stepFlow(index);
}

void ScriptManager::stepNext() {
    // Called before anything changes, so the handler still sees the step being left.
    if (stepLeaving_) stepLeaving_(currentIndex_);
    if (jumpTarget_.empty()) {
        stepFlow(currentIndex_ + 1);
        return;
    }
    // A copy, because a label target ends in runFlow(), which clears jumpTarget_ while the name is
    // still being passed around by reference.
    const std::string target = jumpTarget_;
    // Switched off so that taps and delays cannot advance the script again while a share dialog is
    // open or the scene is being replaced.
    active_ = false;
    handOver(target);
}

// Sorts a target into one of three kinds. The four reserved words come first, so a step labelled
// "title" cannot be reached by a jump; a name ending in ".json" is a file; anything else is a
// label in this script, and play resumes at once.
void ScriptManager::handOver(const std::string& target) {
    const bool special =
        target == "name_input" || target == "tutorial" || target == "title" || target == "ending";
    if (!special && !isFileTarget(target)) {
        active_ = true;
        stepFlow(target);
        return;
    }
    // Sharing is offered only outside a replay, and only before the ending or another file.
    if (replay_ || !(target == "ending" || isFileTarget(target))) {
        leave(target);
        return;
    }
    offerShare(target);
}

void ScriptManager::offerShare(const std::string& target) {
    const engine::Json& shareList = currentStep_["step"]["share"];
    // One flag per model: with a modelId_ of 7 the key is "toku_7". Once it is set, the offer is
    // skipped for every file with that model.
    const std::string key = "toku_" + std::to_string(modelId_);
    if (!shareList.is_array() || GameApplication::checkSharedFlag(key)) {
        leave(target);
        return;
    }
    engine::Layer* picture = engine::Layer::create();
    if (!picture) {
        leave(target);
        return;
    }
    for (const engine::Json& image : shareList.array_items()) {
        if (!image.is_string()) continue;
        if (engine::Sprite* sprite = engine::Sprite::create(image.string_value())) {
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(0, 0);
            picture->addChild(sprite);
        }
    }
    // The dialog may answer after this interpreter is gone (its scene
    // replaced meanwhile); then there is nothing left to hand over. The
    // picture, in no tree, is held until the answer.
    auto answered = std::make_shared<bool>(false);
    // A weak reference, since a shared one held by the callback would keep alive_ from expiring
    // and defeat the check.
    std::weak_ptr<bool> alive = alive_;
    const engine::RefPtr<engine::Layer> held(picture);
    const bool shown =
        ShareManager::getInstance()->showShareDialog("toku", localizedString("SHARE_MENT_TOKU", ""), picture,
                                                     [this, alive, answered, held, key, target](bool shared) {
                                                         if (alive.expired() || *answered) return;
                                                         *answered = true;
                                                         // Declining also moves on, but sets no flag, so the
                                                         // offer can come up again on a later play.
                                                         if (shared) GameApplication::addSharedFlag(key);
                                                         leave(target);
                                                     });
    // Covers a dialog that could not be shown. The callback may already have run inside the call
    // above, so the shared answered flag is tested to avoid leaving twice; being a local, it can
    // be read without touching this object.
    if (!shown && !*answered) {
        *answered = true;
        leave(target);
    }
}

// Carries out the hand-over. In a replay the detours are cut: name input is skipped in favour of
// the second prologue, while the tutorial and the title end the replay. Scenario files and the
// ending receive replay_, so the mode carries on through a chain of files.
void ScriptManager::leave(const std::string& target) {
    engine::Director* director = engine::Director::getInstance();
    if (target == "name_input") {
        replaceRunningScene(
            replay_ ? StoryScene::createScene(MakeStringCombine(2, kScenarioFolder, kSecondPrologue), true)
                    : NameInputScene::createScene());
    } else if (target == "tutorial" || target == "title") {
        if (replay_) {
            StoryScene::endReplay();
        } else {
            replaceRunningScene(target == "tutorial" ? TutorialScene::createScene()
                                                     : TitleScene::createScene());
        }
    } else if (target == "ending") {
        // Read from the step itself, which is why currentStep_ is kept after the step has been
        // played. Anything but a string gives an empty path.
        const engine::Json& picture = currentStep_["step"]["bg_sprite"];
        replaceRunningScene(
            EndingScene::createScene(picture.is_string() ? picture.string_value() : "", replay_));
    } else if (contains(target, "/Scenario/")) {
        replaceRunningScene(StoryScene::createScene(target, replay_));
    } else if (contains(target, "/Stage/")) {
        if (!replay_) {
            replaceRunningScene(MainScene::createScene(target));
            return;
        }
        // Back to the album over the stage in play: its music comes back.
        const engine::Json& stage = StageManager::getInstance()->getStageJson();
        if (stage["bgm"].is_string()) SoundWrapper::playBGM(stage["bgm"].string_value(), true);
        director->popScene();
    }
}

// ---- taps and time ---------------------------------------------------------

void ScriptManager::setTouchListener() {
    // Needs the root layer, which the listener is tied to, and registers only once; a repeated
    // call does nothing.
    if (!root_ || listener_) return;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch) {
        // Refusing the touch here means onTouchEnded is not called for it either, and the touch
        // remains available to other listeners.
        if (!root_ || !active_) return false;
        // A bounding box is expressed in the parent's coordinates, so the touch is converted to
        // that space before the test.
        return root_->getBoundingBox().containsPoint(
            root_->getParent() ? root_->getParent()->convertToNodeSpace(touch->getLocation())
                               : touch->getLocation());
    };
    listener_->onTouchEnded = [this](engine::Touch*) { tap(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), root_.get());
}

void ScriptManager::tap() {
    // Tested first, so a tap during the reveal only completes the line, even on a step that would
    // otherwise advance; the next tap moves on.
    if (isTyping()) {
        completeLine();
        return;
    }
    if (waitForTap_ && active_) stepNext();
}

void ScriptManager::update(float dt) {
    if (isTyping()) {
        typingClock_ += dt;
        // The clock adds up frame times instead of counting frames, so the pace does not depend on
        // the frame rate. At 0.25 seconds per character, a clock of 0.8 shows three characters.
        revealText(lineText_, revealSpeed_, typingClock_);
    }
    // A delay does not wait for the reveal: when it runs out, the script moves on even if the line
    // is still appearing.
    if (!active_ || waitForTap_) return;
    // Tested before subtracting, so the step changes on the frame after the time is used up. A
    // delay of 0.5 with frames of 0.25 falls to 0.25, then 0, and the third frame advances; a
    // delay of 0 advances on the first active frame.
    if (delayCountDown_ <= 0) {
        stepNext();
    } else {
        delayCountDown_ -= dt;
    }
}
