/*
 * Builds the play screen once, steps it each frame, and carries a rewarded video from the movie
 * button through to the fever. Two flags say whether a video can be had, one fed by the host's
 * reports and one by the kit's; the per-frame button update combines them with the fever state and
 * the time of the last fever. The movie dialog asks the host for a video first and turns to the
 * kit when that fails. Host reports arrive through a pointer to the newest scene, while the
 * running scene is searched for afresh whenever it is needed.
 */
#include "stage/MainScene.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "bridge/MainSceneHooks.h"
#include "bridge/NativeBridge.h"
#include "bridge/ShareManager.h"
#include "bridge/WebAdLayer.h"
#include "common/GameApplication.h"
#include "common/GameSettings.h"
#include "common/LocalizedString.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/RewardedVideoKit.h"
#include "stage/ItemDlgLayer.h"
#include "stage/StageManager.h"
#include "stage/UpperScreens.h"
#include "toolkit/ExDialog.h"
#include "toolkit/SoundWrapper.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

constexpr const char* kOkSound = SoundWrapper::kOkSound;
constexpr const char* kCancelSound = SoundWrapper::kCancelSound;

std::string image(const char* name) {
    return std::string(MainScene::kGuiFolder) + name;
}

// Buttons act on release over them only.
void onRelease(engine::Button* button, std::function<void()> action) {
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::ENDED) action();
    });
}

// Passes a null button through, so a missing picture costs just that button; callers test the
// result before they tag or keep it. The parent owns the button once it is added.
engine::Button* addButton(engine::Node* parent, engine::Button* button, engine::Vec2 anchor,
                          engine::Vec2 position, std::function<void()> action) {
    if (!button) return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    onRelease(button, std::move(action));
    parent->addChild(button);
    return button;
}

// Pads but never cuts: 5 gives "05" and 120 gives "120".
std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

engine::Scene* MainScene::createScene(const std::string& stagePath) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // When the layer cannot be made, the scene is still returned, without a child.
    if (MainScene* layer = create(stagePath)) scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create(const std::string& stagePath) {
    auto* scene = new MainScene();
    if (!scene->init(stagePath)) {
        delete scene;
        return nullptr;
    }
    // From here the scene lives only if something retains it, as addChild does in createScene.
    scene->autorelease();
    return scene;
}

bool MainScene::init(const std::string& stagePath) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    // Set once the colour layer stands, so a scene that failed above does not take over the host's
    // hooks.
    newestLive() = this;

    // Each main scene plays a fresh stage, even when it follows another main
    // scene directly (that one's manager would still hold its fever and block).
    if (StageManager::getInstance()->getStageLayer()) StageManager::destroyInstance();
    // Fetched after the possible destroy above; a pointer taken earlier would refer to the old
    // manager.
    StageManager* stage = StageManager::getInstance();
    if (stage->init(stagePath) && stage->getStageLayer()) {
        addChild(stage->getStageLayer());
        PlayerManager* player = PlayerManager::getInstance();
        // A stage that names no player model gets model 1.
        player->loadPlayer(engine::jsonInt(stage->getStageJson(), "player_model", 1));
        stage->updateVelmiraLabel(player->getPlayerVelmira(), false);
    }
    EnemyManager::getInstance()->init();

    // Runs before the countdown label, which becomes a child of the movie button, and before the
    // ad panel, whose bounds are worked out from the buttons already among the children.
    makeButtons();
    if (movieButton_) {
        movieCountdownLabel_ = engine::Label::createWithSystemFont("", "fonts/arial.ttf", 30);
        if (movieCountdownLabel_) {
            movieCountdownLabel_->setAnchorPoint({0.5f, 0.5f});
            // Stays hidden until updateMovieAdBtn has a cooldown to show.
            movieCountdownLabel_->setVisible(false);
            movieCountdownLabel_->setTextColor({0, 0, 0, 255});
            movieCountdownLabel_->enableOutline({255, 255, 255, 255}, 2);
            movieCountdownLabel_->setPosition(movieButton_->getContentSize().width * 0.5f, 52);
            movieButton_->addChild(movieCountdownLabel_);
        }
    }
    stage->checkFeverTime();

    if (WebAdLayer* panel = WebAdLayer::create()) {
        // Centres the panel and shifts it 10 to the right: a panel 320 wide on a screen 640 wide
        // starts at 320 - 160 + 10 = 170.
        panel->setPosition(visible.width * 0.5f - panel->getContentSize().width * 0.5f + 10, 160);
        // Whatever size an ad asks for, a tap on a button stays the button's.
        std::vector<engine::Rect> buttons;
        // Looks at direct children only, so a button added after this loop, or one nested deeper,
        // is not kept clear of the ad.
        for (engine::Node* child : getChildren()) {
            if (dynamic_cast<engine::Button*>(child)) buttons.push_back(child->getBoundingBox());
        }
        panel->setBounds(WebAdLayer::boundsClearOf(buttons, visible));
        addChild(panel);
    }

    scheduleUpdate();
    GameApplication::updateNowPlayJson(stagePath);
    NativeBridge::setVisibleFooterAd(true);
    RewardedVideoKit::getInstance().setDelegate(GameSettings::rewardedVideoAppId(), this);
    // The starting value; hostVideoReady overwrites it later while this scene is the running one.
    maioReady_ = NativeBridge::isMaioReady();
    return true;
}

// Each anchor is the button's own corner nearest its screen corner, so the margins hold whatever
// size the pictures have. The movie button alone is kept in a member, since updateMovieAdBtn works
// on it each frame.
void MainScene::makeButtons() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    engine::Button* share =
        addButton(this, engine::Button::create(image("btn_share.png")), {0, 1}, {20, h - 30}, [] {
            SoundWrapper::playSE(kOkSound);
            ShareManager::getInstance()->showShareDialog("stage", localizedString("SHARE_MENT_STAGE", ""),
                                                         StageManager::getInstance()->getStageLayer(),
                                                         nullptr);
        });
    if (share) share->setTag(kShareButtonTag);
    engine::Button* items =
        addButton(this, engine::Button::create(image("btn_item.png")), {0, 1}, {170, h - 10}, [this] {
            SoundWrapper::playSE(kOkSound);
            NativeBridge::setVisibleFooterAd(false);
            showItemDlg();
        });
    if (items) items->setTag(kItemButtonTag);
    movieButton_ = addButton(this,
                             engine::Button::create(image("btn_movie_on.png"), image("btn_movie_on.png"),
                                                    image("btn_movie_off.png")),
                             {0, 0}, {20, 150}, [this] {
                                 // Tested again on release, because updateMovieAdBtn may have
                                 // disabled the button since the press began.
                                 if (!movieButton_->isEnabled()) return;
                                 SoundWrapper::playSE(kOkSound);
                                 showMovieDlg();
                             });
    // Starts disabled; updateMovieAdBtn enables it once a video is ready, no fever runs and the
    // cooldown is over.
    if (movieButton_) movieButton_->setEnabled(false);
    addButton(this, engine::Button::create(image("btn_album.png")), {1, 0}, {w, 150}, [this] {
        SoundWrapper::playSE(kOkSound);
        NativeBridge::setVisibleFooterAd(false);
        showAlbum();
    });
}

MainScene::~MainScene() {
    // A main scene made while this one was still running has a stage manager
    // of its own by now; only the one that showed this scene's stage (or none) goes.
    StageManager* stage = StageManager::getInstance();
    // The parent test works here because the base classes, which hold the children, are destroyed
    // only after this body has run.
    if (!stage->getStageLayer() || stage->getStageLayer()->getParent() == this)
        StageManager::destroyInstance();
    NativeBridge::setVisibleFooterAd(false);
    RewardedVideoKit::getInstance().detachDelegate(GameSettings::rewardedVideoAppId());
    // A newer scene may already have taken the slot, and its hooks must stay.
    if (newestLive() == this) newestLive() = nullptr;
}

// Returns a reference to the static, so init and the destructor can assign through the call.
MainScene*& MainScene::newestLive() {
    static MainScene* newest = nullptr;
    return newest;
}

MainSceneHooks* MainScene::hostHooks() {
    // MainSceneHooks is a private base, so this conversion compiles only inside the class. A null
    // scene stays null.
    return newestLive();
}

// A main scene that another scene covers (or is replacing) keeps its hooks
// until it goes, but the host's news is for the one in play.
void MainScene::hostVideoReady(bool ready) {
    // A report that comes while another scene runs is dropped, not kept for later.
    if (getRunningMainScene() == this) setMaioReady(ready);
}

void MainScene::hostVideoClosed() {
    if (getRunningMainScene() != this) return;
    if (movieButton_) movieButton_->setEnabled(false);
    // The manager is looked up when the timer fires, not captured now, so one replaced during the
    // delay is not reached through an old pointer.
    scheduleOnce([](float) { StageManager::getInstance()->startFever(); }, NativeBridge::kFeverStartDelay,
                 NativeBridge::kFeverStartKey);
}

void MainScene::hostVideoFailed() {
    // Needs no check for the running scene, since the fallback uses no member of this one and
    // finds the running scene itself.
    showAdfuriMovieAd();
}

void MainScene::update(float dt) {
    // The managers go first, so the button is judged by this frame's fever time and not the last
    // one's.
    updateManagers(dt);
    updateMovieAdBtn(dt);
}

void MainScene::updateManagers(float dt) {
    EnemyManager::getInstance()->update(dt);
    PlayerManager::getInstance()->update(dt);
    StageManager::getInstance()->update(dt);
}

// 3599 gives "59:59" and 3725 gives "01:02:05". Hours are not limited to two digits.
std::string MainScene::movieCountdownText(int secondsLeft) {
    const int s = secondsLeft;
    if (s >= 3600) return twoDigits(s / 3600) + ":" + twoDigits(s % 3600 / 60) + ":" + twoDigits(s % 60);
    return twoDigits(s % 3600 / 60) + ":" + twoDigits(s % 60);
}

// Moves the button between three states: off without a countdown while a fever runs or no video is
// ready, off with a countdown during the cooldown, and on. Once on, it is not held against the
// cooldown again; only a fever or the loss of both video sources turns it off here.
void MainScene::updateMovieAdBtn(float) {
    if (!movieButton_ || !movieCountdownLabel_) return;
    const bool feverRunning = StageManager::getInstance()->getFeverTimeLeft() > 0;
    // One ready source is enough, because the dialog falls back from the host's video to the
    // kit's.
    if (feverRunning || (!maioReady_ && !rewardedVideoPrepared_)) {
        movieButton_->setEnabled(false);
        movieCountdownLabel_->setVisible(false);
        return;
    }
    if (movieButton_->isEnabled()) {
        // The frame that enables the button leaves the countdown visible; this hides it on the
        // next one.
        if (movieCountdownLabel_->isVisible()) movieCountdownLabel_->setVisible(false);
        return;
    }
    if (!movieCountdownLabel_->isVisible()) movieCountdownLabel_->setVisible(true);
    // With a last fever at 10000 and a clock at 10600, 3599 - 600 = 2999 seconds remain, shown as
    // "49:59". A last fever time of 0 makes the elapsed time huge, so the button is enabled
    // without a wait.
    const double elapsed = double(engine::Clock::nowSeconds() - lastFeverTime_);
    const double remaining = kMovieCooldownSeconds - elapsed;
    if (remaining <= 0) {
        movieButton_->setEnabled(true);
        return;
    }
    // A clock set far back could make the remaining time larger than an int holds, and converting
    // that would be undefined, hence the limit.
    movieCountdownLabel_->setString(movieCountdownText(int(std::min(remaining, double(INT_MAX)))));
}

void MainScene::showMovieDlg() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Without its picture the dialog would block the screen with nothing to tap.
    engine::Sprite* panel = engine::Sprite::create(image("movie_dialog.png"));
    if (!panel) return;
    auto* dialog = engine::LayerColor::create({0, 0, 0, 200}, visible.width, visible.height);
    dialog->setTag(kMovieDialogTag);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The listener claims each touch that reaches it, so nothing beneath the dialog reacts. The
    // dialog's own buttons lie above it in the scene graph and get their touches first.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  dialog);
    addChild(dialog);

    panel->setPosition(visible.width / 2, visible.height / 2);
    dialog->addChild(panel);
    const engine::Size size = panel->getContentSize();
    engine::Button* view = addButton(panel, engine::Button::create(image("btn_movie_view.png")), {0.5f, 0.5f},
                                     {0.3f * size.width, 0.27f * size.height}, [this] {
                                         SoundWrapper::playSE(kOkSound);
                                         StageManager::getInstance()->setBlockForegroundAd(true);
                                         if (!NativeBridge::showMaioMovieAd()) showAdfuriMovieAd();
                                         // Comes last because it may destroy the button whose
                                         // action is running, and with it the captured `this`.
                                         removeChildByTag(kMovieDialogTag);
                                     });
    if (view) view->setTag(kViewButtonTag);
    addButton(panel, engine::Button::create(image("btn_movie_cancel.png")), {0.5f, 0.5f},
              {0.7f * size.width, 0.27f * size.height}, [this] {
                  SoundWrapper::playSE(kCancelSound);
                  removeChildByTag(kMovieDialogTag);
              });
}

// Static, so it can run without a main scene. With no running scene there is nowhere to put the
// notice, and the call ends silently.
void MainScene::showAdfuriMovieAd() {
    RewardedVideoKit& kit = RewardedVideoKit::getInstance();
    const std::string appId = GameSettings::rewardedVideoAppId();
    if (kit.isPrepared(appId)) {
        kit.play(appId);
        SoundWrapper::stopAllSE();
        SoundWrapper::pauseBGM();
        return;
    }
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return;
    ExDialog::showNotice(scene, localizedString("Movie Ad not yet ready", ""));
}

void MainScene::showItemDlg() {
    if (ItemDlgLayer* dialog = ItemDlgLayer::create()) {
        dialog->setTag(kItemDialogTag);
        addChild(dialog);
    }
}

void MainScene::showAlbum() {
    if (engine::Node* menu = UpperScreens::makeTopMenu()) addChild(menu);
}

// Only direct children are searched, which is where createScene puts the layer. The cast also
// accepts classes derived from MainScene.
MainScene* MainScene::getRunningMainScene() {
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return nullptr;
    // Held while scanning, so a child that goes meanwhile stays valid.
    const std::vector<engine::RefPtr<engine::Node>> children(scene->getChildren().begin(),
                                                             scene->getChildren().end());
    for (const auto& child : children) {
        if (auto* main = dynamic_cast<MainScene*>(child.get())) return main;
    }
    return nullptr;
}

bool MainScene::checkCurrentSceneClass() {
    return getRunningMainScene() != nullptr;
}

void MainScene::prepareSuccess(const char*) {
    // Stays set until finishedPlaying clears it, and alone is enough for updateMovieAdBtn to offer
    // a video.
    rewardedVideoPrepared_ = true;
}

// Halts the game behind the video. Each way out of playback has to reach finishedPlaying, or the
// director stays paused.
void MainScene::startPlaying(const char*, const char*) {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
}

void MainScene::finishedPlaying(const char*) {
    // The video is used up, so the kit must report another one prepared before this flag counts
    // again.
    rewardedVideoPrepared_ = false;
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
}

void MainScene::failedPlaying(const char* appId) {
    // A failed video needs the same undoing as a finished one: the director has to run again.
    finishedPlaying(appId);
}

void MainScene::adClose(const char*) {
    // Starts no fever here; the close is handed to the bridge.
    NativeBridge::movieAdClosed();
}
