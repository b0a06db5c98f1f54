/*
 * Lays out a panel of six picture buttons and a close button over a backdrop that takes the
 * touches. Five of the buttons build a screen when tapped and hand it to openScreen(), which adds
 * it on top of the menu. The sixth runs goToTitle(), which replaces the whole scene and so takes
 * the menu with it. The close button removes just the menu.
 */
#include "menus/TopMenuLayer.h"

#include "bridge/NativeBridge.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "menus/MenuWidgets.h"
#include "menus/MobAlbumLayer.h"
#include "menus/PlayerAlbumLayer.h"
#include "menus/SettingLayer.h"
#include "menus/StoryAlbumLayer.h"
#include "menus/TitleScreenMaker.h"
#include "menus/TokuAlbumLayer.h"
#include "toolkit/KeyTargets.h"
#include "toolkit/SoundWrapper.h"

namespace {

using MenuWidgets::addButton;
using MenuWidgets::kCancelSound;
using MenuWidgets::kOkSound;

// The save store is flushed before the scene changes. If no title scene or no fade can be made,
// the running scene stays, with the save already flushed.
void goToTitle() {
    SoundWrapper::playSE(kOkSound);
    engine::SaveStore::getInstance().flush();
    engine::Scene* title = TitleScreenMaker::make();
    if (auto* fade =
            title ? engine::TransitionCrossFade::create(TopMenuLayer::kTitleFadeSeconds, title) : nullptr) {
        engine::Director::getInstance()->replaceScene(fade);
    }
}

}  // namespace

// The menu is handed to the autorelease pool, so the caller must add it to a parent to keep it. A
// menu whose init() failed has not reached the pool and is deleted directly.
TopMenuLayer* TopMenuLayer::create() {
    auto* menu = new TopMenuLayer();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool TopMenuLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    const std::string folder = kFolder;

    // The backdrop is what claims every touch, so nothing beneath the menu
    // reacts, wherever the finger lands.
    MenuWidgets::addTouchClaimingBackground(this);

    if (engine::Sprite* panel = engine::Sprite::create(folder + "sub_bg.png")) {
        panel->setPosition(visible.width / 2, visible.height / 2);
        panel->setTag(kPanelTag);
        addChild(panel);
        const engine::Size size = panel->getContentSize();
        const float w = size.width;
        const float h = size.height;
        const engine::Vec2 centre{0.5f, 0.5f};
        // Takes a plain function, so the screen is made at the tap and not with the menu; an album
        // therefore counts what is opened at that moment. The lambdas passed in name engine::Node*
        // as their result because the create() methods return different types.
        auto opens = [this](engine::Node* (*make)()) {
            return [this, make] {
                SoundWrapper::playSE(kOkSound);
                openScreen(make());
            };
        };
        // Positions are fractions of the panel's size, giving three columns and two rows. On a
        // panel 600 wide the columns stand at 120, 300 and 480.
        addButton(panel, folder + "btn_player.png", centre, {0.2f * w, 0.65f * h},
                  opens([]() -> engine::Node* { return PlayerAlbumLayer::create(); }));
        addButton(panel, folder + "btn_mob.png", centre, {0.5f * w, 0.65f * h},
                  opens([]() -> engine::Node* { return MobAlbumLayer::create(); }));
        addButton(panel, folder + "btn_toku.png", centre, {0.8f * w, 0.65f * h},
                  opens([]() -> engine::Node* { return TokuAlbumLayer::create(); }));
        addButton(panel, folder + "btn_story.png", centre, {0.2f * w, 0.35f * h},
                  opens([]() -> engine::Node* { return StoryAlbumLayer::create(); }));
        addButton(panel, folder + "btn_setting.png", centre, {0.5f * w, 0.35f * h},
                  opens([]() -> engine::Node* { return SettingLayer::create(); }));
        addButton(panel, folder + "btn_title.png", centre, {0.8f * w, 0.35f * h}, goToTitle);
    }

    engine::Button* close = addButton(this, MenuWidgets::kCloseImage, {0, 0}, {20, 20}, [this] {
        SoundWrapper::playSE(kCancelSound);
        NativeBridge::setVisibleFooterAd(true);
        NativeBridge::showInterstitialAd();
        // Removal comes last because it can destroy the menu, and with it the button and this
        // lambda.
        removeFromParent();
    });
    if (close) close->setName(KeyTargets::kCloseButtonName);
    return true;
}

void TopMenuLayer::openScreen(engine::Node* screen) {
    if (screen) addChild(screen);
}
