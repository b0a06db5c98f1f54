/*
 * Builds the picture layer and sends each tap either to the end of a replay or to a yes/no dialog.
 * dialogOpen_ is the one gate between them: the touch listener claims a touch only while it is
 * false, onTap() raises it, and declining or failing to open the dialog lowers it again. Finishing
 * leaves it raised, because the scene is being replaced.
 */
#include "scenario/EndingScene.h"

#include "common/GameApplication.h"
#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenario/ScenarioDialog.h"
#include "scenario/StoryScene.h"
#include "scenario/TitleScene.h"
#include "toolkit/SoundWrapper.h"

engine::Scene* EndingScene::createScene(const std::string& picture, bool replay) {
    return engine::Scene::createHolding(engine::autoreleasedIfInit(
        new EndingScene(), [&](EndingScene& layer) { return layer.init(picture, replay); }));
}

bool EndingScene::init(const std::string& picture, bool replay) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    replay_ = replay;
    if (!picture.empty()) {
        if (engine::Sprite* finalPicture = engine::Sprite::create(picture)) {
            finalPicture->setPosition(visible.width * 0.5f, visible.height * 0.5f);
            addChild(finalPicture);
        }
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // A touch refused here gets no onTouchEnded, so onTap() cannot run while the question is open.
    listener->onTouchBegan = [this](engine::Touch*) { return !dialogOpen_; };
    listener->onTouchEnded = [this](engine::Touch*) { onTap(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    // The music stops only once the layer is made; a failed init() returns earlier and leaves it
    // playing.
    SoundWrapper::stopBGM();
    return true;
}

void EndingScene::onTap() {
    // Raised before either branch, so that a second tap cannot end the replay twice or stack a
    // second dialog.
    dialogOpen_ = true;
    if (replay_) {
        StoryScene::endReplay();
        return;
    }
    exDialog::DialogBase* dialog = ScenarioDialog::showQuestion(
        this, {{"bg_img", kDialogImage}, {"width", 560}, {"height", 312}, {"btn_padding_y", 50}},
        [] {
            // The reset runs before the title scene is created, so whatever that scene reads while
            // being built is already cleared.
            GameApplication::endingReset();
            if (engine::Scene* title = TitleScene::createScene())
                engine::Director::getInstance()->replaceScene(title);
        },
        [this] { dialogOpen_ = false; });
    // Without its dialog the scene would never take a tap again.
    if (!dialog) dialogOpen_ = false;
}
