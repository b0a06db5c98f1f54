#pragma once
// ItemDlgLayer: the modal item dialog of the main scene. Its first tab lists
// the items held, one cell per copy, each with a use button that asks for
// confirmation and then applies the item; its second tab lists the items
// that can be taken for free, each with an obtain button. A translucent
// white layer over the screen that swallows every touch; touching a tab
// header switches the page.
//
// Made by the main scene's item button (and by the tutorial, which turns on
// tutorial mode before showing it: only the first tab, only item 1, and the
// close button does nothing). Owned by its parent once added; the close
// button removes it. Items without a model or without "list_img" get no
// cell; missing pictures leave their piece out (without the dialog's
// background there are no pages). Main thread only.
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine

enum eItemListCellType {
    ITEM_LIST_CELL_USE = 1,     // first tab: a use button
    ITEM_LIST_CELL_OBTAIN = 2,  // second tab: an obtain button
};

class ItemDlgLayer : public engine::LayerColor {
public:
    static constexpr const char* kFolder = "res/Stage/GUI/Item/";
    // A page's list view; its scroll bar background and, inside it, the thumb.
    static constexpr int kListViewTag = 10201;
    static constexpr int kScrollBarTag = 10202;
    static constexpr float kThumbTopY = 602;
    static constexpr float kThumbBottomY = 211;
    // More entries than this show the scroll thumb.
    static constexpr int kEntriesWithoutThumb = 4;

    // Null when the layer cannot be made.
    static ItemDlgLayer* create();
    bool init() override;
    // Places the scroll thumb of the visible page.
    void update(float dt) override;

    void showTab1();
    // Nothing in tutorial mode.
    void showTab2();
    void makeTab1Child();
    void makeTab2Child();
    // Builds the first tab's list again from the hold list.
    void refreshTab1();
    // One cell, or null when the item has no model, no "list_img" or its
    // picture cannot be loaded.
    engine::Button* makeItemCell(int id, eItemListCellType type);

    void setTutorialMode(bool on) { tutorialMode_ = on; }
    [[nodiscard]] bool isTutorialMode() const { return tutorialMode_; }
    // The pages; null when the dialog's pictures are missing.
    [[nodiscard]] engine::Sprite* getTab1Page() const { return tab1Page_; }
    [[nodiscard]] engine::Sprite* getTab2Page() const { return tab2Page_; }

protected:
    ItemDlgLayer() = default;

private:
    void makePageList(engine::Sprite* page, eItemListCellType type);
    void confirmUse(engine::Node* cell, int id);
    void useFromConfirmation(engine::Node* cell, int id, const std::string& name);
    void close();

    engine::Sprite* tab1Page_ = nullptr;  // children of the background; owned by the tree
    engine::Sprite* tab2Page_ = nullptr;
    bool tutorialMode_ = false;
};
