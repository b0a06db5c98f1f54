/*
 * Runs one share at a time, from a picture of a layer to the post and the caller's callback.
 * showShareDialog draws the layer into a texture and queues makeTempFile, which saves it as a JPEG
 * and then opens the dialog through makeUI. A button there posts by way of NativeBridge or the
 * photo plugin, and the outcome returns through NativeBridge::shareEnd, which ends in closeDialog
 * when the share succeeded. Kind, message, picture, path and callback are members shared by these
 * steps. Work that finishes later looks the singleton up again, as it may have been destroyed
 * meanwhile.
 */
#include "bridge/ShareManager.h"

#include <algorithm>
#include <cstdio>

#include "bridge/MainSceneHooks.h"
#include "bridge/NativeBridge.h"
#include "bridge/ShareHooks.h"
#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/PhotoSharePlugin.h"
#include "toolkit/ExDialog.h"
#include "toolkit/KeyTargets.h"
#include "toolkit/LoadingLayer.h"
#include "toolkit/SoundWrapper.h"

namespace {

ShareManager* instance = nullptr;

constexpr const char* kOkSound = SoundWrapper::kOkSound;
constexpr const char* kCancelSound = SoundWrapper::kCancelSound;
constexpr const char* kLabelFont = "fonts/MTLmr3m.ttf";

engine::Scene* runningScene() {
    engine::Director* director = engine::Director::peekInstance();
    return director ? director->getRunningScene() : nullptr;
}

engine::Size visibleSize() {
    engine::Director* director = engine::Director::peekInstance();
    return director ? director->getVisibleSize() : engine::Size();
}

void showLoading(float delay) {
    LoadingLayer::getInstance()->show(delay, LoadingLayer::kCentred, 1, true);
}

void blockForegroundAd() {
    if (const auto& block = ShareHooks::installed().setBlockForegroundAd) block(true);
}

// Gives null when the button cannot be created, and the dialog then simply goes without it. The
// action runs when a touch ends on the button, not when it begins.
engine::Button* addButton(engine::Node* parent, int tag, const char* image, engine::Vec2 position,
                          std::function<void()> action) {
    engine::Button* button = engine::Button::create(std::string(ShareManager::kGuiFolder) + image);
    if (!button) return nullptr;
    button->setTag(tag);
    button->setPosition(position);
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::ENDED) action();
    });
    parent->addChild(button);
    return button;
}

}  // namespace

ShareManager* ShareManager::getInstance() {
    if (!instance) {
        instance = new ShareManager();
        PhotoSharePlugin::getInstance().setListener(instance);
        // The registry deletes the instance when all singletons are reset; the next getInstance
        // then makes and connects a new one.
        engine::SingletonRegistry::add(&ShareManager::destroyInstance);
    }
    return instance;
}

void ShareManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

ShareManager::~ShareManager() {
    // The plugin may already be gone when everything is reset at once; no
    // new one is made just to be told.
    PhotoSharePlugin* plugin = PhotoSharePlugin::peekInstance();
    if (plugin && plugin->getListener() == this) plugin->setListener(nullptr);
}

// Gives the corner of the region cut from the capture. The evolution and special kinds shift the
// centred region by fixed amounts without clamping; a stage share follows the player and is kept
// inside the screen. A player at (300, 100) gives x = 300 - 265 = 35, and y = 100 - 130 = -30,
// which is raised to 0.
engine::Vec2 ShareManager::thumbnailOrigin(const std::string& kind, engine::Size visible,
                                           const engine::Vec2* player) {
    const float centreX = (visible.width - kThumbWidth) / 2;
    const float centreY = (visible.height - kThumbHeight) / 2;
    if (kind == "evol") return {centreX, centreY - 50};
    if (kind == "toku") return {centreX, centreY + 150};
    if (kind == "stage" && player) {
        // std::clamp needs lo <= hi; a screen narrower than the region pins it at 0.
        const float maxX = std::max(0.0f, visible.width - kThumbWidth);
        const float maxY = std::max(0.0f, visible.height - kThumbHeight);
        return {std::clamp(player->x - 265, 0.0f, maxX), std::clamp(player->y - 130, 0.0f, maxY)};
    }
    return {centreX, centreY};
}

std::string ShareManager::fileNameFor(int yearsSince1900, int month, int day, int hour, int minute,
                                      int second) {
    // Six ints of at most 11 characters each fit with room to spare. The widths are minimums, so a
    // year of 124 keeps its three digits: 124, 3, 5, 7, 8, 9 gives share_1240305070809.jpg.
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d%02d", yearsSince1900, month, day, hour, minute,
                  second);
    return std::string("share_") + stamp + ".jpg";
}

// Starting a share replaces the state of an earlier one, which is how a late save can tell that
// its picture is out of date. True means the share was started, not that a picture exists.
bool ShareManager::showShareDialog(std::string kind, std::string message, engine::Node* layer,
                                   const std::function<void(bool)>& done) {
    if (!layer) return false;
    capture_ = nullptr;
    kind_ = std::move(kind);
    message_ = std::move(message);
    done_ = done;
    imagePath_.clear();

    const engine::Size visible = visibleSize();
    // The texture has the size of the visible area, so the regions thumbnailOrigin works out can
    // be cut from it directly. If it cannot be created, capture_ stays null and the dialog opens
    // without a thumbnail.
    if (engine::RenderTexture* capture =
            engine::RenderTexture::create(int(visible.width), int(visible.height))) {
        capture_ = capture;
        capture->setAnchorPoint({0, 0});
        capture->setPosition(0, 0);
        capture->begin();
        capture->drawNode(layer);
        capture->end();
    }
    showLoading(0.5f);
    // Later, so the overlay is up before the picture is encoded; the layer
    // is held until then.
    engine::MainThreadQueue::getInstance().post([held = engine::RefPtr<engine::Node>(layer)] {
        // The manager may have been destroyed before the queue gets here.
        if (instance) instance->makeTempFile(held.get());
    });
    return true;
}

bool ShareManager::makeTempFile(engine::Node*) {
    // Without a picture (or a save that cannot start) the dialog still
    // opens, so the player is never left under the loading overlay.
    auto openDialog = [] {
        if (!instance) return;
        // The dialog is built before the overlay closes, so the scene beneath is not left open to
        // touches in between.
        instance->makeUI();
        LoadingLayer::getInstance()->close();
    };
    if (!capture_) {
        openDialog();
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The folder is emptied before each save, so pictures of earlier shares do not pile up.
    files.removeDirectory(kFolder);
    files.createDirectory(kFolder);
    const engine::CalendarDate now = engine::Clock::localDate();
    const std::string name = std::string(kFolder) + fileNameFor(now.year - 1900, now.month, now.day, now.hour,
                                                                now.minute, now.second);
    engine::RenderTexture* capture = capture_.get();
    const bool started = capture->saveToFile(
        name, engine::RenderTexture::Format::JPEG,
        [capture, openDialog](engine::RenderTexture* saved, const std::string& fullPath, bool succeeded) {
            // A newer share may have replaced this capture meanwhile.
            if (!instance || instance->capture_.get() != saved || saved != capture) return;
            // A failed save leaves an empty path; the dialog opens all the same, and a post then
            // carries no picture path.
            instance->imagePath_ = succeeded ? fullPath : "";
            openDialog();
        });
    // A save that did not start is taken as one whose callback will not come, so the dialog is
    // opened from here.
    if (!started) openDialog();
    return started;
}

bool ShareManager::makeUI() {
    engine::Scene* scene = runningScene();
    if (!scene) return false;
    const engine::Size visible = visibleSize();
    // At most one dialog stays under this tag, which is how closeDialog finds it later.
    if (engine::Node* old = scene->getChildByTag(kDialogTag)) old->removeFromParentAndCleanup(true);

    engine::LayerColor* dialog = engine::LayerColor::create({0, 0, 0, 200}, visible.width, visible.height);
    if (!dialog) return false;
    dialog->setTag(kDialogTag);
    scene->addChild(dialog);
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Claiming every touch that gets this far keeps it from what lies behind the dialog; the
    // dialog's own buttons are in front and are asked first.
    swallow->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow,
                                                                                                  dialog);

    engine::Sprite* background = engine::Sprite::create(std::string(kGuiFolder) + "share_bg.png");
    // An empty sprite stands in for a missing image, so the label, thumbnail and buttons still
    // have a parent.
    if (!background) background = engine::Sprite::create();
    background->setPosition(visible.width / 2, visible.height / 2);
    dialog->addChild(background);
    const engine::Size bg = background->getContentSize();

    if (!message_.empty()) {
        const std::string text = message_ + localizedString("Let got the item to share", "");
        if (engine::Label* label = engine::Label::createWithSystemFont(text, kLabelFont, 34)) {
            label->setTextColor({0, 0, 0, 255});
            label->enableOutline({0, 0, 0, 255}, 2);
            label->setLineBreakWithoutSpace(false);
            label->setDimensions(350, 200);
            label->setAnchorPoint({0, 1});
            label->setPosition(40, bg.height - 30);
            label->setTag(kMessageTag);
            background->addChild(label);
        }
    }

    if (capture_) {
        // Declared outside the lookup because playerAt points at it when thumbnailOrigin runs. If
        // no position is found, the pointer stays null and a stage picture is cut from the middle.
        engine::Vec2 player;
        const engine::Vec2* playerAt = nullptr;
        if (kind_ == "stage" && MainSceneHooks::installed() && ShareHooks::installed().playerPosition) {
            if (const auto position = ShareHooks::installed().playerPosition()) {
                player = *position;
                playerAt = &player;
            }
        }
        const engine::Vec2 origin = thumbnailOrigin(kind_, visible, playerAt);
        if (engine::Sprite* thumb =
                capture_->createSpriteOfRegion({origin.x, origin.y, kThumbWidth, kThumbHeight})) {
            // Anchored at its top right corner, the thumbnail shrinks towards that corner and
            // keeps its distances of 30 and 20 from the background's edges.
            thumb->setAnchorPoint({1, 1});
            thumb->setPosition(bg.width - 30, bg.height - 20);
            thumb->setScale(0.5f);
            thumb->setTag(kThumbnailTag);
            if (engine::DrawNode* frame = engine::DrawNode::create()) {
                // The unscaled size is right here: the frame is a child of the thumbnail and is
                // halved along with it.
                const engine::Size size = thumb->getContentSize();
                frame->drawRect({0, 0}, {size.width, size.height}, {1, 0, 0, 0.5f});
                thumb->addChild(frame);
            }
            background->addChild(thumb);
        }
    }

    addButton(background, kTwitterButtonTag, "btn_tw.png", {bg.width / 2, 380}, [] {
        if (instance) instance->postToTwitter();
    });
    addButton(background, kFacebookButtonTag, "btn_fb.png", {bg.width / 2, 235}, [] {
        if (instance) instance->postToFacebook();
    });
    if (engine::Button* close =
            addButton(background, kCloseButtonTag, "btn_close2.png", {bg.width / 2, 80}, [] {
                SoundWrapper::playSE(kCancelSound);
                if (instance) instance->closeDialog(false);
            })) {
        close->setName(KeyTargets::kCloseButtonName);
    }
    return true;
}

void ShareManager::postToTwitter() {
    SoundWrapper::playSE(kOkSound);
    // The overlay goes up before the host is called, because shareEnd takes it down: an answer
    // given during the call would otherwise leave it standing.
    showLoading(0);
    blockForegroundAd();
    NativeBridge::shareTwitter(message_ + localizedString("TWITTER_SHARE_PHRASE", ""), imagePath_);
}

void ShareManager::postToFacebook() {
    SoundWrapper::playSE(kOkSound);
    showLoading(0);
    blockForegroundAd();
    PhotoSharePlugin& plugin = PhotoSharePlugin::getInstance();
    // A plugin installed after we were made (a test's) has not heard of us.
    if (plugin.getListener() != this) plugin.setListener(this);
    if (!plugin.isLoggedIn()) plugin.requestPublishPermission("publish_actions");
    PhotoShareRequest request;
    // The request carries a fixed title and the saved picture; the share's message is not part of
    // it.
    request.shareType = PhotoSharePlugin::kPhotoShareType;
    request.title = kFacebookTitle;
    request.imagePath = imagePath_;
    plugin.dialog(request);
}

void ShareManager::closeDialog(bool shared) {
    engine::Scene* scene = runningScene();
    // Without a running scene nothing changes, and the callback is kept for a later close.
    if (!scene) return;
    if (engine::Node* dialog = scene->getChildByTag(kDialogTag)) dialog->removeFromParentAndCleanup(true);
    // Clearing both makes late answers harmless: a further shareEnd finds no kind and earns no
    // present, and a save still under way no longer matches capture_.
    kind_.clear();
    capture_ = nullptr;
    // Moved out first: the callback may start the next share.
    std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    if (done) done(shared);
}

void ShareManager::showFacebookError() {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    ExDialog::showNotice(scene, localizedString("Facebook Share Error. Please check Facebook App", ""));
}

// A login is not yet a share, so even a successful one is reported as unsuccessful. That takes the
// overlay down and leaves the dialog open for another press.
void ShareManager::onLogin(bool succeeded, const std::string&) {
    NativeBridge::shareEnd("facebook", false);
    if (!succeeded) showFacebookError();
}

// Goes through the same entry point as a host's post, so presents and closing follow one path.
void ShareManager::onSharedSuccess(const std::string&) {
    NativeBridge::shareEnd("facebook", true);
}

void ShareManager::onSharedFailed(const std::string&) {
    NativeBridge::shareEnd("facebook", false);
    // Shown after shareEnd, once the overlay is gone.
    showFacebookError();
}

// The player's own choice, so the dialog stays open and no error is shown.
void ShareManager::onSharedCancel() {
    NativeBridge::shareEnd("facebook", false);
}

// Either answer just removes the overlay; the player can then press a share button again.
void ShareManager::onPermission(bool, const std::string&) {
    NativeBridge::shareEnd("facebook", false);
}
