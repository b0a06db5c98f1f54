/*
 * Shows the title picture with a pulsing label and a reset button, and turns a tap elsewhere into
 * the start of the game. init() builds the nodes and the touch listener, whose end-of-touch
 * handler runs start(). That picks the next scene from the saved path: a pending evolution first,
 * then the tutorial, a story or a stage. Leaving and resetting each ask through a question dialog
 * first.
 */
#include "scenario/TitleScene.h"

#include <string>

#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "common/LocalizedString.h"
#include "common/SaveKeys.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "scenario/ScenarioDialog.h"
#include "scenario/StoryScene.h"
#include "stage/EvolutionScene.h"
#include "stage/MainScene.h"
#include "stage/TutorialScene.h"
#include "toolkit/SoundWrapper.h"

namespace {

std::string image(const char* name) {
    // The 2 is the number of strings that follow and must change with them.
    return MakeStringCombine(2, TitleScene::kFolder, name);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void replaceRunningScene(engine::Scene* scene) {
    // When a scene could not be made, the running one stays in place.
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace

engine::Scene* TitleScene::createScene() {
    return engine::Scene::createHolding(
        engine::autoreleasedIfInit(new TitleScene(), [](TitleScene& layer) { return layer.init(); }));
}

bool TitleScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;

    // The pictures are optional: one that cannot be created is left out, and the layer still comes
    // up.
    if (engine::Sprite* background = engine::Sprite::create(image("title_bg.jpeg"))) {
        background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        addChild(background);
    }
    if (engine::Sprite* label = engine::Sprite::create(image("label.png"))) {
        label->setPosition(visible.width * 0.5f, visible.height * 0.2f);
        addChild(label);
        // A full pulse takes twice kPulseSeconds, one half at each size. The scale jumps rather
        // than glides, because each CallFunc sets it in a single step.
        label->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::DelayTime::create(kPulseSeconds),
            engine::CallFunc::create([label] { label->setScale(kPulseScale); }),
            engine::DelayTime::create(kPulseSeconds),
            engine::CallFunc::create([label] { label->setScale(1.0f); }),
        })));
    }

    resetButton_ = engine::Button::create(image("btn_reset.png"));
    // Without its image the button stays null, and the touch test below then leaves out no area.
    if (resetButton_) {
        resetButton_->setPressedActionEnabled(true);
        resetButton_->setSwallowTouches(true);
        resetButton_->setPosition(90, visible.height - 50);
        resetButton_->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::ENDED) askReset();
        });
        addChild(resetButton_);
    }

    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch) {
        // The layer's bounding box is in its parent's space, so the touch is converted to that
        // space for the first test. The button's box is in this layer's own space, which is why
        // the second test converts the touch again.
        const engine::Vec2 at =
            getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        if (!getBoundingBox().containsPoint(at)) return false;
        // Taps on or near the reset button never start the game.
        return !(resetButton_ && getScaledRect(resetButton_->getBoundingBox(), 2)
                                     .containsPoint(convertToNodeSpace(touch->getLocation())));
    };
    // Comes only for a touch that onTouchBegan accepted, so one that began near the reset button
    // does not start the game even when the finger lifts elsewhere.
    listener_->onTouchEnded = [this](engine::Touch*) { start(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);

    SoundWrapper::stopBGM();
    return true;
}

// kNewGameFile stands in both for a missing save entry and for an entry naming a file that no
// longer exists, so start() has one path to judge in either case.
std::string TitleScene::resumePath() {
    std::string path =
        engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(SaveKeys::NOW_JSON), kNewGameFile);
    if (!engine::FileUtils::getInstance().isFileExist(path)) path = kNewGameFile;
    return path;
}

// Null sends start() on to the branches for the path itself. Both ids must be numbers and
// "clear_script" must equal the path, so an evolution staged for a different clear scenario does
// not take over the start.
engine::Scene* TitleScene::resumedEvolution(const std::string& path) {
    const engine::Json evolution = GameApplication::getStagingEvolution();
    if (!evolution["model_id"].is_number() || !evolution["evol_id"].is_number()) return nullptr;
    if (engine::jsonString(evolution, "clear_script", "") != path) return nullptr;
    return EvolutionScene::createScene(evolution["model_id"].int_value(), evolution["evol_id"].int_value(),
                                       path);
}

void TitleScene::start() {
    // The start happens once, whatever the player taps afterwards.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    const std::string path = resumePath();
    // A clear closed during its evolution comes back to the evolution, which
    // then goes on to the clear scenario the save names.
    if (engine::Scene* evolution = resumedEvolution(path)) {
        replaceRunningScene(evolution);
    } else if (path == TutorialScene::kStagePath) {
        // The exact match comes before the folder tests, so the tutorial's path opens
        // TutorialScene even if it also contains one of those folder names.
        replaceRunningScene(TutorialScene::createScene());
    } else if (contains(path, "/Scenario/")) {
        // The question appears only when the path is the new game file and the prologue is in the
        // opened list. A first game, or a save naming another story, goes straight to its scene.
        if (path == kNewGameFile && StoryScene::isOpened(kPrologueStoryId)) {
            ScenarioDialog::showQuestion(
                this, {{"message", localizedString("Skip Prologue?", "")}, {"height", kDialogHeight}},
                [] {
                    // The listener is gone by now, so the way on from here is through the dialog's
                    // two callbacks: this one goes to the stage at kSkipTarget, the other plays
                    // the prologue again.
                    TutorialScene::skipInit();
                    replaceRunningScene(MainScene::createScene(kSkipTarget));
                },
                [] { replaceRunningScene(StoryScene::createScene(kNewGameFile, false)); });
        } else {
            // False means normal play, not a replay: the story then records itself as the file to
            // resume from and marks the lines it leaves as read.
            replaceRunningScene(StoryScene::createScene(path, false));
        }
    } else if (contains(path, "/Stage/")) {
        replaceRunningScene(MainScene::createScene(path));
    }
}

void TitleScene::askLeave() {
    SoundWrapper::playSE(ScenarioDialog::kOkSound);
    // The null last argument means declining runs nothing of its own; the listener was not
    // removed, so the title can still be started.
    ScenarioDialog::showQuestion(
        this, {{"message", localizedString("QUIT_CONFIRM_MESSAGE", "")}, {"height", kDialogHeight}},
        [] { engine::Director::getInstance()->end(); }, nullptr);
}

// Reached from the reset button when a touch on it ends. That tap only opens the question; the
// data are reset from the dialog's callback.
void TitleScene::askReset() {
    SoundWrapper::playSE(ScenarioDialog::kOkSound);
    ScenarioDialog::showQuestion(
        this, {{"message", localizedString("RESET_CONFIRM_MESSAGE", "")}, {"height", kDialogHeight}},
        [] { GameApplication::resetData(); }, nullptr);
}
