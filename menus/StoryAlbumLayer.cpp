/*
 * Builds a scrolling list of picture buttons from a JSON file and keeps a hand-made scroll thumb
 * in step with it. init() reads the file, sets up the list, then lets addEntry() append one button
 * for an entry whose story is opened. The thumb is made last, and from then on update() reads the
 * list's scroll position and moves the thumb. list_ and thumb_ stay null when their pictures fail
 * to load, so the code that uses them checks first.
 */
#include "menus/StoryAlbumLayer.h"

#include "common/GameUtil.h"
#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "menus/MenuWidgets.h"
#include "scenario/StoryScene.h"
#include "toolkit/SoundWrapper.h"

StoryAlbumLayer* StoryAlbumLayer::create() {
    return engine::autoreleasedIfInit(new StoryAlbumLayer());
}

bool StoryAlbumLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    album_ = readJsonFromFile(kAlbumFile);
    if (!album_.is_array()) return false;

    MenuWidgets::addTouchClaimingBackground(this);
    const std::string folder = MenuWidgets::kMenuFolder;
    engine::Sprite* panel = engine::Sprite::create(folder + "Story/sub_bg.png");
    if (panel) {
        panel->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        addChild(panel);
        list_ = engine::ListView::create();
        list_->setDirection(engine::ScrollView::Direction::VERTICAL);
        list_->setContentSize({640, 720});
        list_->setAnchorPoint({0, 0});
        list_->setPosition(30, 200);
        list_->setItemsMargin(20);
        list_->setInertiaScrollEnabled(true);
        list_->setScrollBarEnabled(false);
        panel->addChild(list_);
    }

    // The total takes in every array item, even one the loop skips. Counting does not depend on
    // the panel, so the label is right without a list.
    total_ = int(album_.array_items().size());
    for (const engine::Json& entry : album_.array_items()) {
        if (!entry["model_id"].is_number() || !StoryScene::isOpened(entry["model_id"].int_value())) continue;
        ++opened_;
        addEntry(entry);
    }

    if (panel) {
        if (engine::Sprite* track = engine::Sprite::create(folder + "Story/scrollbar_bg.png")) {
            track->setAnchorPoint({0.5f, 0});
            track->setPosition(700, 200);
            panel->addChild(track);
            // The thumb is a child of the track, so its y is measured from the track's bottom. Its
            // anchor is the top left corner, so kThumbTop places its upper edge.
            if (engine::Sprite* thumb = engine::Sprite::create(folder + "Story/scrollbar.png")) {
                thumb->setAnchorPoint({0, 1});
                thumb->setPosition(-1, kThumbTop);
                thumb->setTag(kScrollThumbTag);
                track->addChild(thumb);
                thumb_ = thumb;
            }
        }
    }

    MenuWidgets::addCountLabel(this, "Story/label_bg.png", opened_, total_);
    MenuWidgets::addCloseButton(this);
    scheduleUpdate();
    return true;
}

void StoryAlbumLayer::addEntry(const engine::Json& entry) {
    if (!list_ || !entry["sprite"].is_string() || !entry["script"].is_string()) return;
    engine::Button* button = engine::Button::create(entry["sprite"].string_value());
    if (!button) return;
    button->setPressedActionEnabled(true);
    // The listener outlives this call, so it holds its own copy of the script name.
    const std::string script = entry["script"].string_value();
    button->addTouchEventListener([script](engine::Ref*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::ENDED) return;
        SoundWrapper::playSE(MenuWidgets::kOkSound);
        // Pushed, not replaced: the replay pops its scene at the end and the
        // album is there again as it was.
        StoryScene::pushReplay(script);
    });
    list_->pushBackCustomItem(button);
}

// The inner container's y runs from minus the hidden height at the top of the list to 0 at its
// end, which makes the ratio run from 1 to 0. With 400 hidden and y at -100 the ratio is 0.25, and
// the thumb sits at 220 + 580 * 0.25 = 365. A hidden height under one unit counts as none: the
// thumb stays at the top and nothing is divided by zero.
void StoryAlbumLayer::update(float) {
    if (!list_ || !thumb_) return;
    const float hidden = list_->getInnerContainerSize().height - list_->getContentSize().height;
    const float ratio = int(hidden) == 0 ? 1.0f : -list_->getInnerContainerPosition().y / hidden;
    thumb_->setPosition(-1, kThumbBottom + (kThumbTop - kThumbBottom) * ratio);
}
