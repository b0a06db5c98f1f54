/*
 * Exercises the two albums opened from the top menu, the story album and the special album. The
 * tests write the album's JSON file and set story open flags, then run a stage, put the menu over
 * it and tap the menu button by its place on the panel. What the album makes of the file is read
 * back from its list, its one label, its picture and its children. The special album's fixture
 * builds on the story fixture, so both share the menu, the tap helper and the label reader. File
 * and flags have to be in place before the tap that opens the album.
 */
#include <gtest/gtest.h>

#include "app/SaveDump.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "menus/StoryAlbumLayer.h"
#include "menus/TokuAlbumLayer.h"
#include "menus/TopMenuLayer.h"
#include "scenario/StoryScene.h"
#include "tests/menus/AlbumFiles.h"
#include "tests/support/game/StageFixture.h"

namespace {

// The entries built by entry() share this image. It has to load, because an entry whose picture
// cannot be loaded is left out of the list and the item counts below would drop.
constexpr const char* kPicture = "res/Stage/GUI/Menu/Story/story_01.png";

// The id is pasted in without quotes, so entry("1") gives the number 1 in the JSON. A text id has
// to be written out by hand, as the first test does for "4".
std::string entry(const std::string& id, const std::string& script = "json/Scenario/prologue1.json") {
    return R"({"model_id":)" + id + R"(,"sprite":")" + kPicture + R"(","script":")" + script + R"("})";
}

class StoryAlbum : public StageFixture {
protected:
    void writeAlbum(const std::string& text) {
        writeContentFile(harness.writablePath(), StoryAlbumLayer::kAlbumFile, text);
    }
    // The main scene with the top menu open over it.
    TopMenuLayer* openMenu() {
        scene = runStage(writeStage("s.json", R"({"dest_power": 100})"));
        harness.stepFrames(1);
        // Runs a new stage on each call and points scene and menu at the new objects. Tests that
        // open the album in a loop must therefore drop pointers taken in an earlier round.
        menu = TopMenuLayer::create();
        scene->addChild(menu);
        return menu;
    }
    // The fraction is measured from the panel's lower left corner: {0.2, 0.35} is a fifth of the
    // way across and about a third of the way up. Going through world space keeps the tap right
    // wherever the panel sits.
    void tapMenuButton(engine::Vec2 fraction) {
        engine::Node* panel = menu->getChildByTag(TopMenuLayer::kPanelTag);
        const engine::Size size = panel->getContentSize();
        harness.tap(panel->convertToWorldSpace({fraction.x * size.width, fraction.y * size.height}));
    }
    // Gives null both when no album opened and when more than one did, so the callers' null check
    // covers a double opening too.
    StoryAlbumLayer* openAlbum() {
        openMenu();
        tapMenuButton({0.2f, 0.35f});
        auto albums = harness.findAll<StoryAlbumLayer>();
        return albums.size() == 1 ? albums[0] : nullptr;
    }
    // Relies on the album holding a single label. With another number of them the result reads
    // like "(2 labels)", which fails the comparison and shows the reason in the message.
    std::string countText(engine::Node* album) const {
        auto labels = harness.findAll<engine::Label>(album);
        return labels.size() == 1 ? labels[0]->getString() : "(" + std::to_string(labels.size()) + " labels)";
    }

    // Neither pointer is owned by the fixture; the scene graph keeps the stage and the menu alive.
    MainScene* scene = nullptr;
    TopMenuLayer* menu = nullptr;
};

TEST_F(StoryAlbum, ListsTheOpenedStoriesThatCanBeReplayedAndCountsEveryEntry) {
    writeAlbum("[" + entry("1") + "," + entry("2") + "," + entry("3") +
               R"(,{"model_id":"4","sprite":"a","script":"b"})" + R"(,{"model_id":5,"sprite":")" + kPicture +
               R"("}])");
    for (int id : {1, 2, 4, 5}) StoryScene::addOpenFlag(id);
    StoryAlbumLayer* album = openAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getParent(), menu);
    // 1 and 2 listed; 3 not opened; "4" has no numeric id; 5 is opened but has no script.
    EXPECT_EQ(album->getList()->getItemCount(), 2u);
    // The count does not follow the list. Entry 5 counts as opened although it has no script, the
    // text id "4" does not count although flag 4 is set, and the total takes in all five entries.
    EXPECT_EQ(countText(album), "3/5");
}

TEST_F(StoryAlbum, TwoOfThreeOpenedReadsOpenedOverTotal) {
    writeAlbum("[" + entry("1") + "," + entry("2") + "," + entry("3") + "]");
    // Set out of file order and with story 2 left closed between them, so neither the order nor a
    // gap may disturb the count.
    StoryScene::addOpenFlag(3);
    StoryScene::addOpenFlag(1);
    StoryAlbumLayer* album = openAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getList()->getItemCount(), 2u);
    EXPECT_EQ(countText(album), "2/3");
}

TEST_F(StoryAlbum, AnAlbumFileThatIsNotAListOpensNothing) {
    // A valid object that is no array, an array cut short, and an empty file.
    for (const char* text : {R"({"model_id": 1})", "[1, 2", ""}) {
        writeAlbum(text);
        openMenu();
        // Taken after the menu is built and before the tap, so a child of whatever type that the
        // tap adds would show in the comparison.
        const size_t before = menu->getChildrenCount();
        tapMenuButton({0.2f, 0.35f});
        EXPECT_TRUE(harness.findAll<StoryAlbumLayer>().empty()) << text;
        EXPECT_EQ(menu->getChildrenCount(), before) << text;
    }
}

TEST_F(StoryAlbum, AReplayPushesTheStoryAndPopsBackToTheAlbumWithoutChangingTheSave) {
    // prologue2 is story 2, and a replay of it shows the default names: a
    // replay used to write them, and the story's id, into the save.
    writeAlbum("[" + entry("2", "json/Scenario/prologue2.json") + "]");
    StoryScene::addOpenFlag(2);
    StoryAlbumLayer* album = openAlbum();
    ASSERT_NE(album, nullptr);
    // Dumped after the flag is set and the album is open, which leaves the replay as the one thing
    // that can make the two dumps differ.
    const std::string saveBefore = dumpSaveStore(store());
    engine::Scene* stageScene = harness.runningScene();

    tapNode(album->getList()->getItem(0));
    // The scene change needs a frame to take effect before the story can be looked for.
    harness.stepFrames(1);
    auto stories = harness.findAll<StoryScene>();
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0]->getPath(), "json/Scenario/prologue2.json");
    // Two scenes mean the stage still waits under the story. A replay that replaced the stage
    // would leave one, and popping it would have nothing to return to.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);

    // The end of a replay pops its scene.
    engine::Director::getInstance()->popScene();
    harness.stepFrames(1);
    // The same scene object has to come back, not a rebuilt stage, since the album and menu
    // pointers from before the replay are used again below.
    EXPECT_EQ(harness.runningScene(), stageScene);
    EXPECT_EQ(harness.findAll<StoryAlbumLayer>().size(), 1u);
    EXPECT_EQ(album->getParent(), menu);
    EXPECT_EQ(dumpSaveStore(store()), saveBefore);
}

TEST_F(StoryAlbum, TheScrollThumbFollowsTheList) {
    struct Row {
        int entries;
        bool scrollToBottom;
        float thumbY;
    };
    const Row rows[] = {
        {2, false, StoryAlbumLayer::kThumbTop},     // shorter than the list: stays at the top
        {10, false, StoryAlbumLayer::kThumbTop},    // long list at its top
        {10, true, StoryAlbumLayer::kThumbBottom},  // and at its bottom
    };
    for (const Row& row : rows) {
        std::string text = "[";
        for (int id = 1; id <= row.entries; ++id) {
            text += (id > 1 ? "," : "") + entry(std::to_string(id));
            // Flags pile up over the rows, which does no harm here because each row opens all of
            // its own entries.
            StoryScene::addOpenFlag(id);
        }
        writeAlbum(text + "]");
        StoryAlbumLayer* album = openAlbum();
        ASSERT_NE(album, nullptr);
        engine::Node* thumb = album->getScrollThumb();
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getTag(), StoryAlbumLayer::kScrollThumbTag);
        // The jump comes before the frame step, so the thumb has had a frame to catch up with the
        // list when its position is read.
        if (row.scrollToBottom) album->getList()->jumpToBottom();
        harness.stepFrames(1);
        EXPECT_FLOAT_EQ(thumb->getPositionY(), row.thumbY)
            << row.entries << (row.scrollToBottom ? " bottom" : " top");
        EXPECT_FLOAT_EQ(thumb->getPositionX(), -1);
        // The shipped track was shorter than the thumb's way, so the thumb ran off its top.
        const engine::Rect track(0, 0, thumb->getParent()->getContentSize().width,
                                 thumb->getParent()->getContentSize().height);
        // The box is in the coordinates of the thumb's parent, so it can be compared directly with
        // a track rectangle that starts at 0, 0.
        const engine::Rect box = thumb->getBoundingBox();
        EXPECT_GE(box.getMinY(), track.getMinY()) << row.entries;
        EXPECT_LE(box.getMaxY(), track.getMaxY()) << row.entries;
    }
}

TEST_F(StoryAlbum, ThePictureThatCannotBeLoadedLeavesItsEntryOut) {
    writeAlbum("[" + entry("1") + R"(,{"model_id":2,"sprite":"res/none.png","script":"x.json"}])");
    StoryScene::addOpenFlag(1);
    StoryScene::addOpenFlag(2);
    StoryAlbumLayer* album = openAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getList()->getItemCount(), 1u);
    // A missing picture costs the entry its place in the list but not in the count: one item is
    // listed, yet both stories are opened.
    EXPECT_EQ(countText(album), "2/2");
}

// ---- the special album ----

class TokuAlbum : public StoryAlbum {
protected:
    void writeToku(const std::string& text) {
        writeContentFile(harness.writablePath(), TokuAlbumLayer::kAlbumFile, text);
    }
    TokuAlbumLayer* openToku() {
        openMenu();
        tapMenuButton({0.8f, 0.65f});
        auto albums = harness.findAll<TokuAlbumLayer>();
        return albums.size() == 1 ? albums[0] : nullptr;
    }
    // Names the picture by comparing texture pointers, which works because loading the same file
    // again yields the shared texture. A missing child and a child that is no sprite both read as
    // "none".
    static std::string pictureShown(TokuAlbumLayer* album) {
        auto* picture =
            dynamic_cast<engine::Sprite*>(album->getPanel()->getChildByTag(TokuAlbumLayer::kPictureTag));
        if (!picture) return "none";
        for (const char* name : {"btn_player", "btn_mob", "btn_toku"}) {
            if (picture->getTexture() ==
                engine::Sprite::create(std::string("res/Stage/GUI/Menu/") + name + ".png")->getTexture()) {
                return name;
            }
        }
        return "other";
    }
    // Callers take element 0 as previous and element 1 as next, so the result depends on the order
    // of the panel's children. Another button placed directly on the panel would shift these
    // positions.
    static std::vector<engine::Button*> pagingButtons(TokuAlbumLayer* album) {
        std::vector<engine::Button*> found;
        for (engine::Node* child : album->getPanel()->getChildren()) {
            if (auto* button = dynamic_cast<engine::Button*>(child)) found.push_back(button);
        }
        return found;  // previous, next
    }
    // Entries 1, 2, 3 with pictures btn_player, btn_mob, btn_toku, unlocked by stories 11, 12, 13.
    static std::string threeEntries(const std::string& extra = "") {
        // The extra text follows the third entry directly, so it has to bring its own leading
        // comma.
        return R"([{"model_id":1,"scenario_id":11,"sprite":"res/Stage/GUI/Menu/btn_player.png"},)"
               R"({"model_id":2,"scenario_id":12,"sprite":"res/Stage/GUI/Menu/btn_mob.png"},)"
               R"({"model_id":3,"scenario_id":13,"sprite":"res/Stage/GUI/Menu/btn_toku.png"})" +
               extra + "]";
    }
};

TEST_F(TokuAlbum, NothingOpenedShowsNoPictureNoButtonsAndZeroOverTheTotal) {
    writeToku(threeEntries());
    TokuAlbumLayer* album = openToku();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(pictureShown(album), "none");
    // With nothing opened the paging buttons are absent, not merely disabled.
    EXPECT_TRUE(pagingButtons(album).empty());
    EXPECT_EQ(countText(album), "0/3");
}

TEST_F(TokuAlbum, PagingWrapsAroundTheOpenedPictures) {
    struct Row {
        std::vector<int> openedStories;
        std::string taps;  // p(revious) and n(ext), in order
        std::string shown;
    };
    // Stories 11 and 13 open entries 1 and 3. One "n" therefore goes from btn_player straight to
    // btn_toku, passing over the closed btn_mob.
    const Row rows[] = {
        {{11, 13}, "", "btn_player"},   {{11, 13}, "n", "btn_toku"},
        {{11, 13}, "nn", "btn_player"},  // past the last back to the first
        {{11, 13}, "p", "btn_toku"},     // below the first to the last
        {{12}, "n", "btn_mob"},          // a single one: both show it again
        {{12}, "p", "btn_mob"},
    };
    for (const Row& row : rows) {
        writeToku(threeEntries());
        for (int story : row.openedStories) StoryScene::addOpenFlag(story);
        TokuAlbumLayer* album = openToku();
        ASSERT_NE(album, nullptr);
        auto buttons = pagingButtons(album);
        ASSERT_EQ(buttons.size(), 2u);
        // The same two button pointers take the whole run of taps, so paging must leave the
        // buttons in place.
        for (char tap : row.taps) tapNode(tap == 'p' ? buttons[0] : buttons[1]);
        EXPECT_EQ(pictureShown(album), row.shown) << "taps '" << row.taps << "'";
        EXPECT_EQ(countText(album), std::to_string(row.openedStories.size()) + "/3");
        harness.tap({40, 40});  // close, so the next row opens a fresh album
        // Without this, stories 11 and 13 would still be open in the rows for story 12, and the
        // count would read "3/3" instead of "1/3".
        store().deleteValueForKey("System_Save_story_opens");
    }
}

TEST_F(TokuAlbum, EntriesPointingOutsideTheFileOrAtMissingPicturesShowNothingNew) {
    // Opened in this order: 1 (btn_player), one pointing at element -1, one past
    // the end, and one whose picture is missing.
    writeToku(threeEntries(
        R"(,{"model_id":0,"scenario_id":20},{"model_id":9,"scenario_id":21},)"
        R"({"model_id":6,"scenario_id":22,"sprite":"res/none.png"},{"model_id":"x","scenario_id":23})"));
    for (int story : {11, 20, 21, 22, 23}) StoryScene::addOpenFlag(story);
    TokuAlbumLayer* album = openToku();
    ASSERT_NE(album, nullptr);
    // The list holds model ids, not story ids. Story 23 is open too, but its entry has the text id
    // "x" and is left out, which gives four opened out of seven entries.
    EXPECT_EQ(album->getOpenedList(), (std::vector<int>{1, 0, 9, 6}));
    EXPECT_EQ(countText(album), "4/7");
    // The three taps step through ids 0, 9 and 6 in turn. None of them has a picture to show, so
    // the first one stays up; a fourth tap would wrap round to entry 1.
    for (int step = 0; step < 3; ++step) {
        tapNode(pagingButtons(album)[1]);
        EXPECT_EQ(pictureShown(album), "btn_player") << "after " << step + 1 << " taps";
    }
}

TEST_F(TokuAlbum, AFileThatIsNotAListOpensNothing) {
    // Well-formed JSON with an object at the top instead of an array.
    writeToku(R"({"model_id":1})");
    openMenu();
    tapMenuButton({0.8f, 0.65f});
    EXPECT_TRUE(harness.findAll<TokuAlbumLayer>().empty());
}

}  // namespace
