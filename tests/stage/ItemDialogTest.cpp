/*
 * Drives the item dialog by taps and drags inside a running stage and checks its layout, its two
 * tabs, its questions and what it leaves in the hold list, the save store and the audio trace. The
 * fixture puts items into the manager, runs a stage and taps the item button, so the dialog is
 * built from holdings that already exist. From there the tests tap buttons found through tags and
 * child order, and the answers arrive as modal dialogs below the item dialog. Modals are looked up
 * anew after a tap, since a tap can open or close them.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "stage/ItemDlgLayer.h"
#include "stage/ItemManager.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/ModalDialog.h"
#include "units/PlayerManager.h"

namespace {

// Held ids are stored as text, ascending, with a space after each one: holding 1 and 5 is saved as
// "1 5 ".
constexpr const char* kHolds = "System_Save_item_holds";
// The target of 99000 stays far out of reach of the items used here (100 plus 3000 is 3100), so
// using one does not clear the stage under the open dialog.
constexpr const char* kStage = R"({"bg_sprite": "res/Stage/BG/bg_pure.jpeg", "dest_power": 99000,
  "attr": "pure", "movable_top": 1000})";
constexpr const char* kOk = "playEffect(res/Sound/Public/SE/Ok.wav)";
constexpr const char* kCancel = "playEffect(res/Sound/Public/SE/Cancel.wav)";
// Points on the dialog's background over the tab headers, away from every button.
constexpr engine::Vec2 kTab1Header{200, 1120};
constexpr engine::Vec2 kTab2Header{600, 1120};

ItemManager* items() {
    return ItemManager::getInstance();
}

engine::ListView* listOf(engine::Node* page) {
    return page ? dynamic_cast<engine::ListView*>(page->getChildByTag(ItemDlgLayer::kListViewTag)) : nullptr;
}

engine::Node* thumbOf(engine::Node* page) {
    // Bar and thumb carry the same tag, one as child of the page and the other as child of the
    // bar, hence the lookup in two steps. The page itself must not be null.
    engine::Node* bar = page->getChildByTag(ItemDlgLayer::kScrollBarTag);
    return bar ? bar->getChildByTag(ItemDlgLayer::kScrollBarTag) : nullptr;
}

// The button a cell carries (its use or obtain button).
engine::Node* buttonOf(engine::Node* cell) {
    // Takes the last child, so it depends on the button being added after the rest. Given the
    // dialog itself, the same rule finds its close button.
    return cell->getChildren().empty() ? nullptr : cell->getChildren().back();
}

class ItemDialog : public StageFixture {
protected:
    // Holds the items, runs a stage and opens the dialog with the item button.
    ItemDlgLayer* open(std::initializer_list<int> held) {
        // The shipped strings, so the messages show how the name is filled in.
        engine::FileUtils::getInstance().addSearchPath(harness.defaultResourceRoot() + "/LocalizeString");
        for (int id : held) items()->addHoldList(id, true);
        scene = runStage(writeStage("s.json", kStage));
        tapNode(scene->getChildByTag(MainScene::kItemButtonTag));
        return dialog();
    }
    [[nodiscard]] ItemDlgLayer* dialog() const {
        return dynamic_cast<ItemDlgLayer*>(scene->getChildByTag(MainScene::kItemDialogTag));
    }
    // Needs an open dialog. Asking for the list each time matters after an obtained item, when the
    // first tab is rebuilt.
    [[nodiscard]] engine::ListView* tab1List() const { return listOf(dialog()->getTab1Page()); }
    [[nodiscard]] std::vector<exDialog::ModalDialog*> modals() const {
        return harness.findAll<exDialog::ModalDialog>(dialog());
    }
    void tapUse(size_t cellIndex) { tapNode(buttonOf(tab1List()->getItem(cellIndex))); }

    MainScene* scene = nullptr;
};

TEST_F(ItemDialog, LayoutAndTags) {
    ItemDlgLayer* dlg = open({1, 2});
    ASSERT_NE(dlg, nullptr);
    engine::Sprite* page1 = dlg->getTab1Page();
    engine::Sprite* page2 = dlg->getTab2Page();
    ASSERT_TRUE(page1 && page2);
    engine::Node* background = page1->getParent();
    engine::ListView* list = listOf(page1);
    ASSERT_NE(list, nullptr);
    engine::Node* bar = page1->getChildByTag(ItemDlgLayer::kScrollBarTag);
    ASSERT_NE(thumbOf(page1), nullptr);
    engine::Node* cell = list->getItem(0);
    ASSERT_NE(cell, nullptr);
    // Positions near the top of a page are derived from its height, as y grows upwards: the list's
    // top edge sits 100 below it and the scroll bar's 90.
    const float th = page1->getContentSize().height;

    struct Row {
        const char* what;
        engine::Node* node;
        engine::Vec2 anchor, position;
    };
    const Row rows[] = {
        {"background", background, {0.5f, 0.5f}, {375, 667}},
        {"tab 1 page", page1, {0, 0}, {5, 113}},
        {"tab 2 page", page2, {0, 0}, {5, 113}},
        {"list view", list, {0, 1}, {25, th - 100}},
        {"scroll bar", bar, {1, 1}, {693, th - 90}},
        {"scroll thumb", thumbOf(page1), {0, 1}, {4, 602}},
        {"tab 2 list", listOf(page2), {0, 1}, {25, page2->getContentSize().height - 100}},
        {"use button",
         buttonOf(cell),
         {1, 0.5f},
         {cell->getContentSize().width - 30, cell->getContentSize().height / 2}},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.node, nullptr) << r.what;
        EXPECT_EQ(r.node->getAnchorPoint(), r.anchor) << r.what;
        EXPECT_EQ(r.node->getPosition(), r.position) << r.what;
    }
    EXPECT_EQ(dlg->getContentSize(), engine::Size(750, 1334));
    EXPECT_EQ(dlg->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(dlg->getOpacity(), 100);
    EXPECT_TRUE(page1->isVisible());
    EXPECT_FALSE(page2->isVisible());
    EXPECT_EQ(list->getContentSize(), engine::Size(683, 584));
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 10);
    EXPECT_TRUE(list->isInertiaScrollEnabled());
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(listOf(page2)->getItemCount(), 3u) << "the summon items";
    engine::Node* close = nullptr;
    // Looks at direct children only, so the buttons in the cells are not mistaken for the close
    // button; of several, the last would win.
    for (engine::Node* child : dlg->getChildren()) {
        if (dynamic_cast<engine::Button*>(child)) close = child;
    }
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(close->getPosition(), engine::Vec2(20, 20));
}

TEST_F(ItemDialog, ItemsWithoutAModelOrAListPictureGetNoCell) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.createDirectory(harness.writablePath() + "/json/Item");
    // The list names one item file that is not written here and one that is. Of the three ids held
    // below, 1 gets its cell, 7 has a model without a picture and 42 has no model, which leaves
    // one cell.
    files.writeStringToFile(R"(["item_01.json", "plain.json"])",
                            harness.writablePath() + "/json/Item/FileList.json");
    files.writeStringToFile(R"({"model_id": 7, "name": "no picture"})",
                            harness.writablePath() + "/json/Item/plain.json");
    items()->loadAllModelData();
    open({1, 7, 42});
    EXPECT_EQ(tab1List()->getItemCount(), 1u);
    EXPECT_EQ(dialog()->makeItemCell(42, ITEM_LIST_CELL_USE), nullptr);
    EXPECT_EQ(dialog()->makeItemCell(7, ITEM_LIST_CELL_OBTAIN), nullptr);
}

TEST_F(ItemDialog, TheScrollThumbShowsFromFiveEntriesAndRunsFromTopToBottom) {
    open({1, 2, 3, 7});
    harness.stepFrames(1);
    EXPECT_FALSE(thumbOf(dialog()->getTab1Page())->isVisible()) << "four entries";

    // Removed directly and opened again, so the fifth item is in the list from the start. The
    // thumb has to be fetched anew, as the old one went with its dialog.
    scene->removeChildByTag(MainScene::kItemDialogTag);
    items()->addHoldList(8, true);
    tapNode(scene->getChildByTag(MainScene::kItemButtonTag));
    harness.stepFrames(1);
    engine::Node* thumb = thumbOf(dialog()->getTab1Page());
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->getPosition(), engine::Vec2(4, 602));

    // Dragged up past the end, the list stops at its bottom and the thumb with it.
    harness.drag({375, 500}, {375, 1000}, 10);
    // The pause lets the scrolling come to rest before the position is read. From top to bottom
    // the thumb travels 602 - 211 = 391.
    harness.stepSeconds(1);
    EXPECT_NEAR(thumb->getPositionY(), 211, 0.5);
}

TEST_F(ItemDialog, UsingOneOfTwoCopiesRemovesExactlyTheTappedCell) {
    open({3, 3});
    PlayerManager::getInstance()->setPlayerVelmira(100);
    audio->clear();
    // Two cells for the same id are told apart by their nodes, so the first is remembered. Tapping
    // the second and finding the first node still in the list afterwards shows that the right cell
    // went and that the remaining one was not built again.
    engine::Node* first = tab1List()->getItem(0);
    engine::Node* second = tab1List()->getItem(1);
    tapNode(buttonOf(second));
    EXPECT_NE(audio->trace().find(kOk), std::string::npos);
    ASSERT_EQ(modals().size(), 1u);
    const std::string name = items()->getItemModel(3)["name"].string_value();
    EXPECT_EQ(modals()[0]->message, "「" + name + "」をつかいますか？");

    tapNode(modals()[0]->firstButton);
    EXPECT_EQ(items()->getHoldList(), std::list<int>{3});
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "3 ");
    EXPECT_EQ(PlayerManager::getInstance()->getPlayerVelmira(), 3100);
    ASSERT_EQ(tab1List()->getItemCount(), 1u);
    EXPECT_EQ(tab1List()->getItem(0), first);

    // The question is gone; the notice says what was used and its button closes it.
    ASSERT_EQ(modals().size(), 1u);
    EXPECT_EQ(modals()[0]->message, "「" + name + "」をつかった！");
    tapNode(modals()[0]->firstButton);
    EXPECT_TRUE(modals().empty());
}

TEST_F(ItemDialog, DecliningTheQuestionUsesNothing) {
    open({1});
    tapUse(0);
    ASSERT_EQ(modals().size(), 1u);
    // Cleared after the question has opened, so the sound found below comes from declining.
    audio->clear();
    tapNode(modals()[0]->secondButton);
    EXPECT_NE(audio->trace().find(kCancel), std::string::npos);
    EXPECT_TRUE(modals().empty());
    EXPECT_EQ(items()->getHoldList(), std::list<int>{1});
    EXPECT_EQ(tab1List()->getItemCount(), 1u);
}

TEST_F(ItemDialog, NothingIsUsedWhileTheStageClearsAndTheQuestionStays) {
    open({2});
    tapUse(0);
    // The clear starts while the question is already open, the case in which a confirmed use has
    // to be refused: the item, its cell and the question all remain.
    StageManager::getInstance()->stageClear();
    dialog()->setVisible(true);  // hidden by the clear; shown again to reach the button
    tapNode(modals()[0]->firstButton);
    EXPECT_EQ(items()->getHoldList(), std::list<int>{2});
    EXPECT_EQ(modals().size(), 1u);
    EXPECT_EQ(tab1List()->getItemCount(), 1u);
}

TEST_F(ItemDialog, TabHeadersSwitchPagesAndAnObtainedItemJoinsTheFirstTab) {
    open({1});
    harness.tap(kTab2Header);
    EXPECT_FALSE(dialog()->getTab1Page()->isVisible());
    EXPECT_TRUE(dialog()->getTab2Page()->isVisible());

    audio->clear();
    engine::ListView* obtainList = listOf(dialog()->getTab2Page());
    // Index 1 of the summon items 4, 5, 6 is item 5, which joins the held 1 and is saved at once.
    tapNode(buttonOf(obtainList->getItem(1)));  // the second summon item
    EXPECT_NE(audio->trace().find(kOk), std::string::npos);
    EXPECT_EQ(items()->getHoldList(), (std::list<int>{1, 5}));
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "1 5 ");
    EXPECT_EQ(tab1List()->getItemCount(), 2u) << "the first tab is rebuilt";

    harness.tap(kTab1Header);
    EXPECT_TRUE(dialog()->getTab1Page()->isVisible());
    EXPECT_FALSE(dialog()->getTab2Page()->isVisible());
}

TEST_F(ItemDialog, ClosingPlaysCancelAndBringsBackTheFooterAndAnInterstitial) {
    open({});
    EXPECT_FALSE(host->footerVisible);
    audio->clear();
    tapNode(buttonOf(dialog()));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(audio->trace().find(kCancel), std::string::npos);
    EXPECT_TRUE(host->footerVisible);
    EXPECT_EQ(host->count("showInterstitialAd"), 1);
}

TEST_F(ItemDialog, TutorialModeAllowsOnlyItemOneOnTheFirstTabAndCannotClose) {
    open({1, 2});
    ItemDlgLayer* dlg = dialog();
    dlg->setTutorialMode(true);

    audio->clear();
    // Item 2 sits at index 1. Its tap still sounds like an accepted one, but no question follows.
    tapUse(1);  // item 2
    EXPECT_NE(audio->trace().find(kOk), std::string::npos);
    EXPECT_TRUE(modals().empty());

    harness.tap(kTab2Header);
    EXPECT_TRUE(dlg->getTab1Page()->isVisible());
    EXPECT_FALSE(dlg->getTab2Page()->isVisible());

    tapNode(buttonOf(dlg));
    EXPECT_EQ(dialog(), dlg) << "the tutorial removes the dialog itself";

    tapUse(0);  // item 1
    ASSERT_EQ(modals().size(), 1u);
    tapNode(modals()[0]->firstButton);
    EXPECT_EQ(items()->getHoldList(), std::list<int>{2});
}

}  // namespace
