/*
 * Shows the story's past lines as a scrollable list on an opaque layer that covers the visible
 * area. init builds everything once from StoryBacklog, so lines added later do not appear in a
 * layer already open. Each line becomes a row sized to its own text and face, the newest at the
 * bottom, where the view starts. Scrolling by distance or by page then only moves the list's
 * container within its limits, and closing removes the whole layer.
 */
#include "scenario/BacklogLayer.h"

#include <algorithm>
#include <vector>

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryBacklog.h"
#include "toolkit/SoundWrapper.h"

namespace {

constexpr float kMargin = 20;
constexpr float kRowGap = 12;
constexpr float kRowPadding = 26;
constexpr float kNameSize = 28;
constexpr float kTextSize = 28;
constexpr float kTop = 130;     // the title's band
constexpr float kBottom = 130;  // the close button's band

// Builds one row from its contents outwards: the labels are made and measured first, the row's
// height follows from them, and only then are the parts placed. A part that cannot be created is
// left out, and the row is still returned.
engine::Node* makeRow(const BacklogLine& line, float width) {
    auto* row = engine::Node::create();
    const float faceRoom = line.face.empty() ? 0 : BacklogLayer::kFaceSize + kRowPadding;
    // faceRoom already holds the gap between face and text, so only the two outer paddings come
    // off here. A row 600 wide without a face leaves 600 - 52 = 548.
    const float textWidth = width - 2 * kRowPadding - faceRoom;
    engine::Label* name = line.name.empty()
                              ? nullptr
                              : engine::Label::createWithTTF(line.name, ScriptManager::kFont, kNameSize);
    engine::Label* text =
        engine::Label::createWithTTF(line.text, ScriptManager::kFont, kTextSize, {textWidth, 0});
    if (text) {
        text->setTextColor({40, 30, 50, 255});
        text->setLineBreakWithoutSpace(false);
        text->setMaxLineWidth(textWidth);
    }
    const float nameHeight = name ? name->getContentSize().height + 6 : 0;
    // Measured after the line breaking is set, since the wrapped height decides the row's.
    const float textHeight = text ? text->getContentSize().height : 0;
    // The taller of text and face decides. Without a face, a name part of 40 and a text of 70 give
    // 110 + 52 = 162.
    const float height =
        std::max(nameHeight + textHeight, line.face.empty() ? 0 : BacklogLayer::kFaceSize) + 2 * kRowPadding;
    row->setContentSize({width, height});
    if (engine::Scale9Sprite* plate = engine::Scale9Sprite::create(BacklogLayer::kRowImage)) {
        plate->setAnchorPoint({0, 0});
        plate->setPreferredSize({width, height});
        row->addChild(plate);
    }
    const float left = kRowPadding + faceRoom;
    if (!line.face.empty()) {
        if (engine::Sprite* face = engine::Sprite::create(line.face)) {
            const engine::Size size = face->getContentSize();
            // Dividing by the longer side fits the whole picture into the square: one of 200 by
            // 100 gets kFaceSize / 200 and ends up half as high as wide. The 1 keeps an empty
            // picture from dividing by zero.
            face->setScale(BacklogLayer::kFaceSize / std::max({size.width, size.height, 1.0f}));
            face->setAnchorPoint({0.5f, 0.5f});
            face->setPosition(kRowPadding + BacklogLayer::kFaceSize / 2,
                              height - kRowPadding - BacklogLayer::kFaceSize / 2);
            row->addChild(face);
        }
    }
    if (name) {
        name->setTextColor({220, 70, 130, 255});
        name->setAnchorPoint({0, 1});
        name->setPosition(left, height - kRowPadding);
        row->addChild(name);
    }
    if (text) {
        text->setAnchorPoint({0, 1});
        // Heights count from the row's bottom edge, so the text hangs below the name; without a
        // name nameHeight is 0 and it starts at the top padding.
        text->setPosition(left, height - kRowPadding - nameHeight);
        row->addChild(text);
    }
    return row;
}

}  // namespace

BacklogLayer* BacklogLayer::create() {
    return engine::autoreleasedIfInit(new BacklogLayer());
}

bool BacklogLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // This is the one failure that makes init return false; a missing image or list is skipped and
    // the layer opens without it.
    if (!initWithColor({36, 22, 48, 255}, visible.width, visible.height)) return false;
    setName(kName);
    auto* claim = engine::EventListenerTouchOneByOne::create();
    claim->setSwallowTouches(true);
    // Accepting and swallowing the touch keeps it from going on to what lies behind the layer.
    claim->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(claim,
                                                                                                  this);

    if (engine::Sprite* title = engine::Sprite::create(kTitleImage)) {
        title->setPosition(visible.width / 2, visible.height - kTop / 2);
        addChild(title);
    }

    list_ = engine::ListView::create();
    if (list_) {
        const float width = visible.width - 2 * kMargin;
        list_->setDirection(engine::ScrollView::Direction::VERTICAL);
        // The list gets what the two bands leave: a visible height of 1136 gives 1136 - 260 = 876.
        list_->setContentSize({width, visible.height - kTop - kBottom});
        list_->setAnchorPoint({0, 0});
        list_->setPosition(kMargin, kBottom);
        list_->setItemsMargin(kRowGap);
        list_->setInertiaScrollEnabled(true);
        list_->setScrollBarEnabled(false);
        std::vector<engine::Node*> rows;
        float used = 0;
        for (const BacklogLine& line : StoryBacklog::lines()) {
            rows.push_back(makeRow(line, width));
            // One gap is counted per row, which includes the one between the spacer and the first
            // row.
            used += rows.back()->getContentSize().height + kRowGap;
        }
        // A short backlog stands on the bottom edge, where the newest line is.
        const float room = list_->getViewSize().height - used;
        // With 876 of view and 300 used, a spacer of 576 goes in first and pushes the rows down; a
        // backlog that fills the view needs none.
        if (room > 0) {
            auto* spacer = engine::Node::create();
            spacer->setContentSize({width, room});
            list_->pushBackCustomItem(spacer);
        }
        for (engine::Node* row : rows) list_->pushBackCustomItem(row);
        addChild(list_);
        // Has to follow the filling, as the bottom depends on the rows already in the list.
        list_->jumpToBottom();
    }

    if (engine::Button* button = engine::Button::create(kCloseImage)) {
        button->setName(kCloseButtonName);
        button->setPosition({visible.width / 2, kBottom / 2});
        button->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::ENDED) return;
            SoundWrapper::playSE(SoundWrapper::kCancelSound);
            close();
        });
        addChild(button);
    }
    return true;
}

void BacklogLayer::scroll(float distance) {
    if (!list_) return;
    const engine::Vec2 offset = list_->getContentOffset();
    const float lowest = list_->getMinContainerOffset().y;
    // The container moves down to bring the older lines above into view.
    const float y = std::clamp(offset.y - distance, lowest, 0.0f);
    // Ends any scrolling still running, which could otherwise carry the list away from the offset
    // set next.
    list_->stopScrolling();
    list_->setContentOffset({offset.x, y});
}

void BacklogLayer::scrollPages(int pages) {
    // A page is nine tenths of the view, so a strip of the previous page stays visible; negative
    // pages lead back to newer lines.
    if (list_) scroll(float(pages) * list_->getViewSize().height * 0.9f);
}

void BacklogLayer::close() {
    // This may drop the last reference to the layer, so no member is touched afterwards, here or
    // in the button's handler.
    removeFromParent();
}
