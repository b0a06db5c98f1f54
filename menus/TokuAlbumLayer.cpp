/*
 * Shows one unlocked picture at a time and turns through them in a ring. init() loads the file
 * into entries_, and makeOpenedList() filters it into opened_, a list of model ids. step() moves
 * position_ within that list, and displayChange() turns the position into an entry and swaps the
 * picture on panel_. The list and the panel must both exist before the first displayChange().
 */
#include "menus/TokuAlbumLayer.h"

#include "common/GameUtil.h"
#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/MenuWidgets.h"
#include "scenario/StoryScene.h"
#include "toolkit/SoundWrapper.h"

TokuAlbumLayer* TokuAlbumLayer::create() {
    return engine::autoreleasedIfInit(new TokuAlbumLayer());
}

bool TokuAlbumLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    const engine::Json album = readJsonFromFile(kAlbumFile);
    if (!album.is_array()) return false;
    entries_ = album.array_items();
    makeOpenedList();

    MenuWidgets::addTouchClaimingBackground(this);
    const std::string folder = MenuWidgets::kMenuFolder;
    panel_ = engine::Sprite::create(folder + "Toku/sub_bg.png");
    if (panel_) {
        panel_->setAnchorPoint({0, 0.5f});
        panel_->setPosition(0, visible.height * 0.5f + 20);
        addChild(panel_, 0);
    }

    // With nothing unlocked there is neither a picture nor a page button, just the panel, the
    // count and the close button.
    if (!opened_.empty()) {
        displayChange(0);
        if (panel_) {
            const float width = panel_->getContentSize().width;
            for (auto* button : {MenuWidgets::addButton(panel_, folder + "Toku/btn_back.png", {1, 0.5f},
                                                        {width, 1000}, [this] { step(-1); }),
                                 MenuWidgets::addButton(panel_, folder + "Toku/btn_next.png", {1, 0.5f},
                                                        {width, 750}, [this] { step(+1); })}) {
                if (button) button->setLocalZOrder(kButtonZOrder);
            }
        }
    }

    MenuWidgets::addCountLabel(this, "Toku/label_bg.png", int(opened_.size()), total_);
    MenuWidgets::addCloseButton(this);
    return true;
}

// The scenario id decides whether an entry is unlocked, but the model id is what gets stored. An
// entry lacking either number is left out of opened_ yet still counts in total_.
void TokuAlbumLayer::makeOpenedList() {
    total_ = int(entries_.size());
    opened_.clear();
    for (const engine::Json& entry : entries_) {
        if (!entry["model_id"].is_number() || !entry["scenario_id"].is_number()) continue;
        if (StoryScene::isOpened(entry["scenario_id"].int_value()))
            opened_.push_back(entry["model_id"].int_value());
    }
}

void TokuAlbumLayer::step(int by) {
    SoundWrapper::playSE(MenuWidgets::kOkSound);
    const int count = int(opened_.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With three pictures, stepping back from 0 gives -1, then 2; stepping on from 2
    // gives 3, then 0.
    position_ = ((position_ + by) % count + count) % count;
    displayChange(position_);
}

void TokuAlbumLayer::displayChange(int position) {
    if (!panel_ || position < 0 || position >= int(opened_.size())) return;
    // Model ids count from 1 and serve as places in the file: if opened_ is {2, 5}, position 1
    // gives id 5 and so entries_[4]. This needs the entry with id n to be the nth in the file.
    const int index = opened_[size_t(position)] - 1;
    if (index < 0 || index >= total_) return;
    const engine::Json& entry = entries_[size_t(index)];
    if (!entry["sprite"].is_string()) return;
    engine::Sprite* picture = engine::Sprite::create(entry["sprite"].string_value());
    if (!picture) return;
    // The old picture goes once the new one has loaded, so a failed load leaves the panel as it
    // was.
    panel_->removeChildByTag(kPictureTag);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 140);
    picture->setTag(kPictureTag);
    panel_->addChild(picture, kButtonZOrder);
}
