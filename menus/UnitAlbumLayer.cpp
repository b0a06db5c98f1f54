/*
 * Shows a list of models as pages of icons, with an identity card for the one tapped. init() calls
 * makeGridLayer(), which picks the number of rows, builds the cell area and page buttons, and ends
 * by calling showGridPage(). That method refills the cell area through addIcon(), whose listeners
 * call changeIdCardSprite(). The subclass supplies the models through three virtual methods, first
 * called from init() and not from the constructor, when its overrides are already in force.
 */
#include "menus/UnitAlbumLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/MenuWidgets.h"
#include "toolkit/SoundWrapper.h"

namespace {

using MenuWidgets::kCancelSound;
using MenuWidgets::kOkSound;

// The "on" picture serves for both the normal and the pressed state and the "off" picture for the
// disabled one, so setEnabled() in showGridPage() is enough to change the look.
engine::Button* makePageButton(const std::string& on, const std::string& off, float x, int tag,
                               std::function<void()> action) {
    const std::string folder = MenuWidgets::kMenuFolder;
    engine::Button* button = engine::Button::create(folder + on, folder + on, folder + off);
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0});
    button->setPosition(x, 20);
    button->setTag(tag);
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::ENDED) action();
    });
    return button;
}

}  // namespace

bool UnitAlbumLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    MenuWidgets::addTouchClaimingBackground(this);
    makeGridLayer();
    MenuWidgets::addCloseButton(this);
    return true;
}

void UnitAlbumLayer::makeGridLayer() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    gridLayer_ = engine::LayerColor::create({0, 0, 0, 0}, visible.width, kGridLayerHeight);
    gridLayer_->setPosition(0, kGridLayerY);
    addChild(gridLayer_, kGridLayerZOrder);

    float backgroundHeight = 0;
    engine::Sprite* background =
        engine::Sprite::create(std::string(MenuWidgets::kMenuFolder) + "grid_bg.png");
    if (background) {
        background->setAnchorPoint({0.5f, 0});
        background->setPosition(visible.width * 0.5f, 0);
        gridLayer_->addChild(background);
        backgroundHeight = background->getContentSize().height;
    }

    // A screen too short for three rows gets two, and the background is
    // squeezed into the height there is.
    const float available = visible.height - kSpaceAboveGrid - kGridLayerY;
    // On a screen 1136 high, 1136 - 470 - 130 leaves 536, less than 732, so there are two rows. A
    // background 732 high is then scaled by 536 / 732, and backgroundHeight becomes 536, from
    // which the cell area gets 536 - 90 = 446.
    if (available < kGridLayerHeight) {
        columns_ = 3;
        rows_ = 2;
        if (background && backgroundHeight > 0) {
            background->setScaleY(available / backgroundHeight);
            backgroundHeight *= background->getScaleY();
        }
    }

    auto* cellArea = engine::LayerColor::create({200, 0, 0, 0}, visible.width - kCellAreaX,
                                                std::max(0.0f, backgroundHeight - kCellAreaY));
    cellArea->setPosition(kCellAreaX, kCellAreaY);
    cellArea->setTag(kCellAreaTag);
    gridLayer_->addChild(cellArea);

    // currentPage_ is read at the tap, so one listener serves every page. A step past either end
    // is refused by showGridPage().
    auto turn = [this](int step) {
        return [this, step] {
            SoundWrapper::playSE(kOkSound);
            showGridPage(currentPage_ + step);
        };
    };
    if (auto* back = makePageButton("btn_back_on.png", "btn_back_off.png", visible.width * 0.5f - 100,
                                    kPageBackTag, turn(-1))) {
        gridLayer_->addChild(back);
    }
    if (auto* next = makePageButton("btn_next_on.png", "btn_next_off.png", visible.width * 0.5f + 100,
                                    kPageNextTag, turn(+1))) {
        gridLayer_->addChild(next);
    }
    // This must follow the cell area and both buttons, since showGridPage() finds them by tag and
    // does nothing if one is missing.
    showGridPage(0);
}

void UnitAlbumLayer::showGridPage(int page) {
    if (!gridLayer_ || page < 0) return;
    engine::Node* cellArea = gridLayer_->getChildByTag(kCellAreaTag);
    auto* back = dynamic_cast<engine::Button*>(gridLayer_->getChildByTag(kPageBackTag));
    auto* next = dynamic_cast<engine::Button*>(gridLayer_->getChildByTag(kPageNextTag));
    if (!cellArea || !back || !next) return;

    const int perPage = columns_ * rows_;
    const int count = modelCount();
    // Subtracting one keeps a full page from adding an empty one: at 9 per page, 9 models end on
    // page 0 and 10 on page 1. An empty list still has page 0.
    const int lastPage = count > 0 ? (count - 1) / perPage : 0;
    if (page > lastPage) return;

    const engine::Size area = cellArea->getContentSize();
    // One icon's width is kept back across the area, half of it on the left, and 10 units above
    // and below. For an area of 610 by 446 with two rows, cells are 150 by 213, so the icons
    // shrink to 150 / 160. Icons are not enlarged beyond 1.
    const int cellWidth = int((area.width - kIconSize) / float(columns_));
    const int cellHeight = int((area.height - 20) / float(rows_));
    const float scale = cellWidth >= kIconSize && cellHeight >= kIconSize
                            ? 1.0f
                            : std::min(float(cellWidth) / kIconSize, float(cellHeight) / kIconSize);

    // Clearing waits until the page has been accepted, so a refused page keeps its icons. The page
    // buttons are children of the grid layer, not of this area, so the one being tapped survives.
    cellArea->removeAllChildren();
    currentPage_ = page;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const int index = page * perPage + row * columns_ + column;
            // This leaves the current row; the rows below then stop at their first column.
            if (index >= count) break;
            const engine::Vec2 centre{
                float(cellWidth) * 0.5f + kIconSize / 2 + float(column * cellWidth),
                area.height - (float(cellHeight) * 0.5f + 10 + float(row * cellHeight))};
            addIcon(modelAt(index), cellArea, centre, scale);
        }
    }

    // An earlier page may have disabled either button, so both are enabled before the ends are
    // checked. With a single page both end up disabled.
    back->setEnabled(true);
    next->setEnabled(true);
    if (page == 0) back->setEnabled(false);
    if (page == lastPage) next->setEnabled(false);
}

// Whether the model is opened is settled here, and the listener keeps that answer and a copy of
// the card path until the page is drawn again. Tapping a hidden icon passes an empty path, which
// takes away the card on show.
void UnitAlbumLayer::addIcon(const engine::Json& model, engine::Node* cellArea, engine::Vec2 centre,
                             float scale) {
    const bool opened = isModelOpened(model["model_id"].int_value());
    engine::Button* icon = engine::Button::create(opened ? model["album_face"].string_value() : kHiddenIcon);
    if (!icon) return;
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(centre);
    icon->setScale(scale);
    icon->setPressedActionEnabled(opened);
    const std::string card = model["id_card"].string_value();
    icon->addTouchEventListener([this, opened, card](engine::Ref*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::ENDED) return;
        SoundWrapper::playSE(opened ? kOkSound : kCancelSound);
        changeIdCardSprite(opened ? card : "");
    });
    cellArea->addChild(icon);
}

void UnitAlbumLayer::changeIdCardSprite(const std::string& path) {
    if (idCard_) {
        idCard_->removeFromParent();
        // The pointer does not own the card, so it is cleared with the removal and cannot dangle
        // if the path is empty or the new picture fails to load.
        idCard_ = nullptr;
    }
    if (path.empty()) return;
    idCard_ = engine::Sprite::create(path);
    if (!idCard_) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    idCard_->setAnchorPoint({0, 1});
    idCard_->setPosition(10, visible.height);
    // The card hangs from the top left corner at a lower z-order than the grid layer, so the grid
    // is drawn over it where they meet. Being a child of the album, it stays when the page turns.
    addChild(idCard_, 0);
}
