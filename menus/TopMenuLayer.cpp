#include "menus/TopMenuLayer.h"

#include "bridge/NativeBridge.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "menus/MobAlbumLayer.h"
#include "menus/PlayerAlbumLayer.h"
#include "menus/SettingLayer.h"
#include "menus/StoryAlbumLayer.h"
#include "menus/TitleScreenMaker.h"
#include "menus/TokuAlbumLayer.h"
#include "toolkit/SoundWrapper.h"

namespace {

constexpr const char* kOkSound = "res/Sound/Public/SE/Ok";
constexpr const char* kCancelSound = "res/Sound/Public/SE/Cancel";

engine::Button* addButton(engine::Node* parent, const std::string& image, engine::Vec2 anchor,
                          engine::Vec2 position, std::function<void()> action) {
    engine::Button* button = engine::Button::create(image);
    if (!button) return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::ENDED) action();
    });
    parent->addChild(button);
    return button;
}

void goToTitle() {
    SoundWrapper::playSE(kOkSound);
    engine::SaveStore::getInstance().flush();
    engine::Scene* title = TitleScreenMaker::make();
    if (auto* fade = title ? engine::TransitionCrossFade::create(TopMenuLayer::kTitleFadeSeconds, title) : nullptr) {
        engine::Director::getInstance()->replaceScene(fade);
    }
}

}  // namespace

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
    if (engine::Sprite* background = engine::Sprite::create(folder + "menu_bg.jpeg")) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        addChild(background);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch*) { return true; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                     background);
    }

    if (engine::Sprite* panel = engine::Sprite::create(folder + "sub_bg.png")) {
        panel->setPosition(visible.width / 2, visible.height / 2);
        panel->setTag(kPanelTag);
        addChild(panel);
        const engine::Size size = panel->getContentSize();
        const float w = size.width;
        const float h = size.height;
        const engine::Vec2 centre{0.5f, 0.5f};
        auto opens = [this](engine::Node* (*make)()) {
            return [this, make] {
                SoundWrapper::playSE(kOkSound);
                openScreen(make());
            };
        };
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

    addButton(this, "res/Stage/GUI/btn_back.png", {0, 0}, {20, 20}, [this] {
        SoundWrapper::playSE(kCancelSound);
        NativeBridge::setVisibleFooterAd(true);
        NativeBridge::showInterstitialAd();
        removeFromParent();
    });
    return true;
}

void TopMenuLayer::openScreen(engine::Node* screen) {
    if (screen) addChild(screen);
}
