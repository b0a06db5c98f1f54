/*
 * Shows a modal dialog with two tabbed lists: held items that can be used, and items that can be
 * obtained. makePageList() fills both pages from ItemManager, which keeps the item data, so the
 * pages are views that must be brought up to date after a change. Using an item runs from the
 * cell's button through confirmUse() to useFromConfirmation(), which removes the one cell;
 * obtaining an item adds it to the held list and rebuilds the first page. update() places the
 * scroll thumb of the visible page each frame. tutorialMode_ blocks closing, the second tab and
 * the use of items other than id 1.
 */
#include "stage/ItemDlgLayer.h"

#include <functional>
#include <string>
#include <utility>

#include "bridge/NativeBridge.h"
#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "stage/ItemManager.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "toolkit/ExDialog.h"
#include "toolkit/KeyTargets.h"
#include "toolkit/SoundWrapper.h"

namespace {

constexpr const char* kOkSound = SoundWrapper::kOkSound;
constexpr const char* kCancelSound = SoundWrapper::kCancelSound;
constexpr const char* kObtainButtonImage = "btn_get.png";

// The tab headers, in the dialog's own space. They overlap; the first wins.
constexpr engine::Rect kTab1Header{67, 737, 317, 817};
constexpr engine::Rect kTab2Header{369, 737, 619, 817};

constexpr engine::Vec2 kPageOrigin{5, 113};
constexpr engine::Size kListSize{683, 584};
constexpr float kListLeft = 25;
constexpr float kListTopBelowPageTop = 100;
constexpr float kListMargin = 10;
constexpr float kScrollBarRight = 693;
constexpr float kScrollBarAboveList = 10;
constexpr float kThumbLeft = 4;
constexpr float kUseButtonInset = 30;

std::string image(const char* name) {
    return std::string(ItemDlgLayer::kFolder) + name;
}

// Buttons act on release over them only.
void onRelease(engine::Button* button, std::function<void()> action) {
    // The action is moved into the listener, so the button owns it and whatever it captures.
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::ENDED) action();
    });
}

std::string formatWithName(const char* key, const std::string& name) {
    return fillLocalizedFormat(localizedString(key, ""), {name});
}

// Gives the item of a second-tab cell and shows it on the first tab when
// the running main scene has its item dialog open.
void grantSecondTabItem(int id) {
    ItemManager::getInstance()->addHoldList(id, true);
    // The dialog is looked up when the item is granted, not captured. Without a running main
    // scene, or with no dialog of this type under the tag, the item is still added and just the
    // redraw is skipped.
    MainScene* scene = MainScene::getRunningMainScene();
    if (!scene) return;
    if (auto* dialog = dynamic_cast<ItemDlgLayer*>(scene->getChildByTag(MainScene::kItemDialogTag))) {
        // Rebuilds the first page alone. The button whose callback is running sits on the second
        // page, so it is not destroyed under its own call.
        dialog->refreshTab1();
    }
}

}  // namespace

ItemDlgLayer* ItemDlgLayer::create() {
    auto* layer = new ItemDlgLayer();
    // A layer that failed to initialise is not yet in the autorelease pool, so it is deleted here
    // and the caller gets null.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Fails when the colour layer cannot be set up; missing pictures just leave their parts out. The
// pages are children of the background, so without that picture the close button alone can appear.
bool ItemDlgLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 100}, visible.width, visible.height)) return false;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch) {
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        if (kTab1Header.containsPoint(point)) {
            showTab1();
        } else if (kTab2Header.containsPoint(point)) {
            showTab2();
        }
        // The touch is claimed wherever it lands. Together with swallowing, this keeps touches
        // beside the headers from reaching listeners behind the dialog.
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);

    if (engine::Sprite* background = engine::Sprite::create(image("dialog_bg.png"))) {
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background);
        tab1Page_ = engine::Sprite::create(image("tab1_bg.png"));
        if (tab1Page_) {
            tab1Page_->setAnchorPoint({0, 0});
            tab1Page_->setPosition(kPageOrigin);
            background->addChild(tab1Page_);
            makeTab1Child();
        }
        tab2Page_ = engine::Sprite::create(image("tab2_bg.png"));
        if (tab2Page_) {
            // The second page starts hidden, so the dialog opens on the held items and update()
            // finds one visible page.
            tab2Page_->setVisible(false);
            tab2Page_->setAnchorPoint({0, 0});
            tab2Page_->setPosition(kPageOrigin);
            background->addChild(tab2Page_);
            makeTab2Child();
        }
    }

    if (engine::Button* closeButton = engine::Button::create(image("btn_close.png"))) {
        closeButton->setAnchorPoint({0, 0});
        closeButton->setPosition(20, 20);
        closeButton->setName(KeyTargets::kCloseButtonName);
        onRelease(closeButton, [this] { close(); });
        addChild(closeButton);
    }
    scheduleUpdate();
    return true;
}

void ItemDlgLayer::close() {
    if (tutorialMode_) return;
    SoundWrapper::playSE(kCancelSound);
    // Removal from the parent can drop the last outside reference while the close button's
    // callback is still running. This reference keeps the layer alive until the function ends.
    const engine::RefPtr<ItemDlgLayer> keep(this);
    removeFromParent();
    NativeBridge::setVisibleFooterAd(true);
    NativeBridge::showInterstitialAd();
}

void ItemDlgLayer::showTab1() {
    // Switching needs both pages; with one picture missing, a tap on a header changes nothing.
    if (!tab1Page_ || !tab2Page_) return;
    tab1Page_->setVisible(true);
    tab2Page_->setVisible(false);
}

void ItemDlgLayer::showTab2() {
    if (tutorialMode_ || !tab1Page_ || !tab2Page_) return;
    tab1Page_->setVisible(false);
    tab2Page_->setVisible(true);
}

void ItemDlgLayer::makeTab1Child() {
    makePageList(tab1Page_, ITEM_LIST_CELL_USE);
}

void ItemDlgLayer::makeTab2Child() {
    makePageList(tab2Page_, ITEM_LIST_CELL_OBTAIN);
}

void ItemDlgLayer::refreshTab1() {
    if (!tab1Page_) return;
    // Takes away the old list and scroll bar together. Leaving them would put two children with
    // the same tag on the page, and the lookups by tag expect one. The new list starts afresh, so
    // the scroll position is not kept.
    tab1Page_->removeAllChildren();
    makeTab1Child();
}

// Builds the list and the scroll bar of one page. The type decides both which ids are read from
// ItemManager and which button each cell gets.
void ItemDlgLayer::makePageList(engine::Sprite* page, eItemListCellType type) {
    if (!page) return;
    const float pageHeight = page->getContentSize().height;
    engine::ListView* list = engine::ListView::create();
    list->setDirection(engine::ScrollView::Direction::VERTICAL);
    list->setContentSize(kListSize);
    list->setAnchorPoint({0, 1});
    // The list hangs from its top left corner. On a page 700 high its top is at 700 - 100 = 600
    // and its bottom at 600 - 584 = 16; the scroll bar's top is then at 610.
    list->setPosition(kListLeft, pageHeight - kListTopBelowPageTop);
    list->setItemsMargin(kListMargin);
    list->setInertiaScrollEnabled(true);
    list->setScrollBarEnabled(false);
    list->setTag(kListViewTag);
    page->addChild(list);

    // One cell per copy on the first tab; one per listed item on the second.
    ItemManager* items = ItemManager::getInstance();
    if (type == ITEM_LIST_CELL_USE) {
        for (int id : items->getHoldList()) list->pushBackCustomItem(makeItemCell(id, type));
    } else {
        for (int id : items->getSecondTabItems()) list->pushBackCustomItem(makeItemCell(id, type));
    }

    if (engine::Sprite* bar = engine::Sprite::create(image("scrollbar_bg.png"))) {
        bar->setAnchorPoint({1, 1});
        bar->setPosition(kScrollBarRight, list->getPositionY() + kScrollBarAboveList);
        bar->setTag(kScrollBarTag);
        page->addChild(bar);
        if (engine::Sprite* thumb = engine::Sprite::create(image("scrollbar.png"))) {
            thumb->setAnchorPoint({0, 1});
            thumb->setPosition(kThumbLeft, kThumbTopY);
            // Bar and thumb can share a tag because they have different parents: the bar is looked
            // up on the page, the thumb on the bar.
            thumb->setTag(kScrollBarTag);
            bar->addChild(thumb);
        }
    }
}

// Gives null when the model names no list picture or the cell button cannot be made. When just the
// inner button's picture is missing, the cell is returned without it and shows the item but offers
// no action.
engine::Button* ItemDlgLayer::makeItemCell(int id, eItemListCellType type) {
    const engine::Json model = ItemManager::getInstance()->getItemModel(id);
    if (!model["list_img"].is_string()) return nullptr;
    engine::Button* cell = engine::Button::create(model["list_img"].string_value());
    if (!cell) return nullptr;
    const engine::Size cellSize = cell->getContentSize();
    const bool use = type == ITEM_LIST_CELL_USE;
    engine::Button* button = engine::Button::create(image(use ? "btn_use.png" : kObtainButtonImage));
    if (!button) return cell;
    button->setAnchorPoint({1, 0.5f});
    button->setPosition(cellSize.width - kUseButtonInset, cellSize.height / 2);
    if (use) {
        // The button is the cell's child, so the cell is alive whenever it fires.
        const engine::Json modelId = model["model_id"];
        // The cell is captured as a plain pointer on purpose: it owns the button, and the button
        // owns this callback, so a counted reference would form a cycle that never frees them. The
        // id passed on is the model's own; if that is not a number, the sound plays and no
        // question opens.
        onRelease(button, [this, cell, modelId] {
            SoundWrapper::playSE(kOkSound);
            if (modelId.is_number()) confirmUse(cell, modelId.int_value());
        });
    } else {
        // Captures the id alone, as granting works through ItemManager and the running scene and
        // not through this dialog.
        onRelease(button, [id] {
            SoundWrapper::playSE(kOkSound);
            grantSecondTabItem(id);
        });
    }
    cell->addChild(button);
    return cell;
}

void ItemDlgLayer::confirmUse(engine::Node* cell, int id) {
    // During the tutorial item 1 is the one that can be used; buttons of other items play their
    // sound and do nothing more.
    if (tutorialMode_ && id != 1) return;
    const engine::Json nameValue = ItemManager::getInstance()->getItemModel(id)["name"];
    // A model without a name gives an empty string, so the question is still asked.
    const std::string name = nameValue.is_string() ? nameValue.string_value() : "";

    GameApplication::JsonMap question = GameApplication::getTempleteJSON(exDialog::TEMPLETE_YES_NO);
    question["message"] = formatWithName("Use [%s] Item?", name);
    question["height"] = 270;
    exDialog::DialogBase* confirmation = ExDialog::showDialog(this, engine::Json(question));
    // Without a dialog there are no callbacks to set, and the item stays unused.
    if (!confirmation) return;
    // The confirmation outlives a rebuild of the list, so it holds the cell.
    confirmation->btn1Callback = [this, confirmation, keptCell = engine::RefPtr<engine::Node>(cell), id,
                                  name] {
        SoundWrapper::playSE(kOkSound);
        // Nothing is used while the stage is clearing; the question stays.
        if (StageManager::getInstance()->getClearCountDown() != 0) return;
        useFromConfirmation(keptCell.get(), id, name);
        // Closing comes last because the dialog owns this callback; once it goes, the captured
        // cell, id and name may go with it.
        ExDialog::closeDialog(confirmation);
    };
    confirmation->btn2Callback = [confirmation] {
        SoundWrapper::playSE(kCancelSound);
        ExDialog::closeDialog(confirmation);
    };
}

void ItemDlgLayer::useFromConfirmation(engine::Node* cell, int id, const std::string& name) {
    // The item is used whether or not its cell can still be found; the list work below affects the
    // display alone.
    ItemManager::getInstance()->useItem(id);
    if (auto* list =
            tab1Page_ ? dynamic_cast<engine::ListView*>(tab1Page_->getChildByTag(kListViewTag)) : nullptr) {
        // The lookup goes by node and not by id, because two copies of an item have two cells with
        // the same id. A cell kept from before a rebuild is not in the new list; its negative
        // index must be caught before the cast to size_t, which would turn it into a huge number.
        const long index = list->getIndex(cell);
        if (index >= 0) list->removeItem(size_t(index));
        list->refreshView();
    }

    ExDialog::showNotice(this, formatWithName("You use [%s] Item", name));
}

void ItemDlgLayer::update(float) {
    engine::Sprite* page = nullptr;
    int entries = 0;
    if (tab1Page_ && tab1Page_->isVisible()) {
        page = tab1Page_;
        // Entries are counted from the item data and not from the list's cells, so the two numbers
        // can differ when a cell could not be made.
        entries = int(ItemManager::getInstance()->getHoldList().size());
    } else if (tab2Page_ && tab2Page_->isVisible()) {
        page = tab2Page_;
        entries = int(ItemManager::getInstance()->getSecondTabItems().size());
    }
    if (!page) return;
    auto* list = dynamic_cast<engine::ListView*>(page->getChildByTag(kListViewTag));
    engine::Node* bar = page->getChildByTag(kScrollBarTag);
    engine::Node* thumb = bar ? bar->getChildByTag(kScrollBarTag) : nullptr;
    // The page may lack its bar or thumb picture; the list then scrolls without an indicator.
    if (!list || !thumb) return;
    if (entries <= kEntriesWithoutThumb) {
        thumb->setVisible(false);
        return;
    }
    thumb->setVisible(true);
    // The height that does not fit into the view. With 1184 of content in a view of 584 it is 600:
    // an inner position of -600 gives 1 and the thumb's top place, -150 gives 0.25, and 0 gives
    // the bottom place.
    const float scrollable = list->getInnerContainerSize().height - list->getContentSize().height;
    // Entries without cells can leave nothing to scroll: the list is then at its top.
    const float fromBottom = scrollable > 0 ? -list->getInnerContainerPosition().y / scrollable : 1;
    thumb->setPosition(kThumbLeft, kThumbBottomY + fromBottom * (kThumbTopY - kThumbBottomY));
}
