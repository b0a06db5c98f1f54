/*
 * Checks the paged icon grid that the unit albums share, mostly through a small album over a
 * made-up model list, and at the end through the real player album opened from the top menu. The
 * helpers reach into the grid layer by tag to read the cells and the page buttons, and textures
 * are compared by pointer to see which image is shown. Model ids start at 1 while list and icon
 * positions start at 0, so icon i stands for id i + 1 as long as no cell is left empty.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/PlayerAlbumLayer.h"
#include "menus/TopMenuLayer.h"
#include "menus/UnitAlbumLayer.h"
#include "tests/support/game/StageFixture.h"
#include "units/PlayerManager.h"

namespace {

// Three different images, so a texture comparison can tell a face from a card and one card from
// the other.
constexpr const char* kFace = "res/Stage/GUI/Menu/btn_player.png";
constexpr const char* kCardA = "res/Stage/GUI/Menu/btn_mob.png";
constexpr const char* kCardB = "res/Stage/GUI/Menu/btn_toku.png";

// An album over a list made up for the test: model i has id i + 1; the ids in
// `opened` have been met.
class ListAlbum : public UnitAlbumLayer {
public:
    // The list and the opened ids are stored before init, so the overrides below have their data
    // as soon as the base class asks for it. Until autorelease the album belongs to this function,
    // hence the plain delete on failure; afterwards the scene it is added to keeps it alive.
    static ListAlbum* create(std::vector<engine::Json> models, std::set<int> opened) {
        auto* album = new ListAlbum();
        album->models_ = std::move(models);
        album->opened_ = std::move(opened);
        if (!album->init()) {
            delete album;
            return nullptr;
        }
        album->autorelease();
        return album;
    }

protected:
    int modelCount() const override { return int(models_.size()); }
    const engine::Json& modelAt(int index) const override {
        // Returned by reference for an index out of range, so it has to outlive the call; a local
        // value would leave the caller with a dangling reference.
        static const engine::Json none;
        return index >= 0 && index < int(models_.size()) ? models_[size_t(index)] : none;
    }
    bool isModelOpened(int modelId) const override { return opened_.count(modelId) > 0; }

private:
    std::vector<engine::Json> models_;
    std::set<int> opened_;
};

// Written as text: GCC 12 warns falsely about Json initialiser lists.
engine::Json model(int id, const std::string& face, const std::string& card) {
    // The paths are pasted in without escaping, so they must not contain quotes or backslashes.
    return engine::Json::parse("{\"model_id\":" + std::to_string(id) + ",\"album_face\":\"" + face +
                               "\",\"id_card\":\"" + card + "\"}");
}

// All models get the same face and card A. Tests that need a different one replace an element
// afterwards; element 1 is the model with id 2.
std::vector<engine::Json> models(int count) {
    std::vector<engine::Json> list;
    for (int i = 0; i < count; ++i) list.push_back(model(i + 1, kFace, kCardA));
    return list;
}

class UnitAlbum : public StageFixture {
protected:
    // Each call starts a new empty scene. With the default for opened no model has been met, so
    // the icons are the hidden ones.
    ListAlbum* open(std::vector<engine::Json> list, std::set<int> opened = {}) {
        engine::Scene* scene = harness.runEmptyScene();
        ListAlbum* album = ListAlbum::create(std::move(list), std::move(opened));
        scene->addChild(album);
        return album;
    }
    static engine::Node* cellArea(UnitAlbumLayer* album) {
        return album->getGridLayer()->getChildByTag(UnitAlbumLayer::kCellAreaTag);
    }
    static engine::Button* pageButton(UnitAlbumLayer* album, int tag) {
        return dynamic_cast<engine::Button*>(album->getGridLayer()->getChildByTag(tag));
    }
    // A child of the cell area that is no button is kept as a null element instead of being
    // skipped, so the size of the result is the number of children.
    static std::vector<engine::Button*> icons(UnitAlbumLayer* album) {
        std::vector<engine::Button*> found;
        for (engine::Node* child : cellArea(album)->getChildren())
            found.push_back(dynamic_cast<engine::Button*>(child));
        return found;
    }
    // What the page shows: "<icons on it> back:<on|off> next:<on|off>".
    static std::string pageState(UnitAlbumLayer* album) {
        auto state = [](engine::Button* button) { return button->isEnabled() ? "on" : "off"; };
        return std::to_string(icons(album).size()) +
               " back:" + state(pageButton(album, UnitAlbumLayer::kPageBackTag)) +
               " next:" + state(pageButton(album, UnitAlbumLayer::kPageNextTag));
    }
    // Loading a file a second time yields the shared texture, which lets the tests compare
    // pointers instead of pixels.
    static engine::Texture2D* texture(const std::string& file) {
        return engine::Sprite::create(file)->getTexture();
    }
};

TEST_F(UnitAlbum, PagesHoldNineIconsAndThePageButtonsStopAtTheEnds) {
    struct Row {
        int models;
        std::vector<std::string> pages;  // the state of pages 0, 1, ... as the next button reaches them
    };
    // 19 models fill two pages of nine and leave one for the third. An empty list still has a page
    // 0, with both buttons off.
    const Row rows[] = {
        {10, {"9 back:off next:on", "1 back:on next:off"}},
        {9, {"9 back:off next:off"}},
        {0, {"0 back:off next:off"}},
        {19, {"9 back:off next:on", "9 back:on next:on", "1 back:on next:off"}},
    };
    for (const Row& row : rows) {
        UnitAlbumLayer* album = open(models(row.models));
        for (size_t page = 0; page < row.pages.size(); ++page) {
            EXPECT_EQ(pageState(album), row.pages[page]) << row.models << " models, page " << page;
            // Tapped only while another page is expected, so the walk ends on the last page.
            if (page + 1 < row.pages.size()) tapNode(pageButton(album, UnitAlbumLayer::kPageNextTag));
        }
        // Past the last page, and back below the first, nothing changes.
        const int last = int(row.pages.size()) - 1;
        // Called directly because the page buttons are off at the ends and a tap could not ask for
        // these pages. With 10 models the last page is 1, and asking for 2 and then -1 has to
        // leave it there.
        album->showGridPage(last + 1);
        album->showGridPage(-1);
        EXPECT_EQ(album->getCurrentPage(), last) << row.models << " models";
        EXPECT_EQ(pageState(album), row.pages.back()) << row.models << " models";
    }
}

TEST_F(UnitAlbum, PageBackButtonTurnsBackAndIconsSitInRowsFromTheTop) {
    UnitAlbumLayer* album = open(models(10));
    tapNode(pageButton(album, UnitAlbumLayer::kPageNextTag));
    tapNode(pageButton(album, UnitAlbumLayer::kPageBackTag));
    EXPECT_EQ(album->getCurrentPage(), 0);
    // 720 x 642 cell area: cells of 186 x 207.
    const auto shown = icons(album);
    ASSERT_EQ(shown.size(), 9u);
    // The first centre is half a cell in from the left and the top, 93 and 103.5, plus offsets of
    // 80 and 10: (173, 528.5).
    EXPECT_EQ(shown[0]->getPosition(), engine::Vec2(93 + 80, 642 - (103.5f + 10)));
    // Icon 5 is in row 1, column 2, as 5 = 1 * 3 + 2. That puts it two cells to the right and one
    // down, at (545, 321.5).
    EXPECT_EQ(shown[5]->getPosition(), engine::Vec2(93 + 80 + 2 * 186, 642 - (103.5f + 10 + 207)));
    EXPECT_EQ(shown[0]->getScale(), 1.0f);
}

TEST_F(UnitAlbum, ShortScreensGetTwoRowsAQueezedBackgroundAndSmallerIcons) {
    struct Row {
        float frameHeight;  // on a 375-point-wide window: visible height is twice this
        int rows;
        float cellAreaHeight;
        float iconScale;
    };
    // In the last row 300 - 90 leaves a cell area of 210, which fits two rows of 95 with 10 above
    // and below. Icons shrink to 95 / 160 = 0.59375 there, while the taller cells of the middle
    // row do not enlarge them past 1.
    const Row rows[] = {
        {667, 3, 642, 1},                    // 1334 high: room for the full grid
        {600, 2, 600 - 90, 1},               // 1200 high: 600 available
        {450, 2, 300 - 90, 95.0f / 160.0f},  // 900 high: cells 186 x 95
    };
    for (const Row& row : rows) {
        // The window is resized before the album is built, so the album lays itself out for the
        // new height.
        engine::Director::getInstance()->setFrameSize({375, row.frameHeight});
        UnitAlbumLayer* album = open(models(10));
        EXPECT_EQ(album->getRows(), row.rows) << row.frameHeight;
        EXPECT_EQ(album->getColumns(), 3) << row.frameHeight;
        EXPECT_FLOAT_EQ(cellArea(album)->getContentSize().height, row.cellAreaHeight) << row.frameHeight;
        const auto shown = icons(album);
        // Ten models are more than either grid holds, so the first page is full: nine icons with
        // three rows, six with two.
        ASSERT_EQ(shown.size(), size_t(3 * row.rows)) << row.frameHeight;
        for (engine::Button* icon : shown)
            EXPECT_FLOAT_EQ(icon->getScale(), row.iconScale) << row.frameHeight;
        album->removeFromParent();
    }
}

TEST_F(UnitAlbum, OnlyModelsMetShowTheirFaceAndZoomWhenPressed) {
    UnitAlbumLayer* album = open(models(3), {2});
    const auto shown = icons(album);
    ASSERT_EQ(shown.size(), 3u);
    // Only id 2 has been met, and that is icon 1; icons 0 and 2 stay hidden.
    EXPECT_EQ(shown[0]->getRendererNormal()->getTexture(), texture(UnitAlbumLayer::kHiddenIcon));
    EXPECT_EQ(shown[1]->getRendererNormal()->getTexture(), texture(kFace));
    EXPECT_FALSE(shown[0]->isPressedActionEnabled());
    EXPECT_TRUE(shown[1]->isPressedActionEnabled());
}

TEST_F(UnitAlbum, AModelWithoutAFacePictureLeavesItsCellEmpty) {
    auto list = models(3);
    list[1] = model(2, "res/none.png", "");
    // All three count as met, so the missing file is really asked for; a model not met would show
    // the hidden icon instead of its face. The other two icons remain.
    UnitAlbumLayer* album = open(list, {1, 2, 3});
    EXPECT_EQ(icons(album).size(), 2u);
}

TEST_F(UnitAlbum, TappingIconsReplacesTheCardAndAHiddenIconTakesItAway) {
    auto list = models(3);
    list[1] = model(2, kFace, kCardB);
    UnitAlbumLayer* album = open(list, {1, 2});
    const auto shown = icons(album);

    tapNode(shown[0]);
    ASSERT_NE(album->getIdCard(), nullptr);
    EXPECT_EQ(album->getIdCard()->getTexture(), texture(kCardA));
    // Anchored by its upper left corner, the card hangs from the top edge of the 1334-high view,
    // 10 in from the left.
    EXPECT_EQ(album->getIdCard()->getPosition(), engine::Vec2(10, 1334));
    EXPECT_EQ(album->getIdCard()->getAnchorPoint(), engine::Vec2(0, 1));

    tapNode(shown[1]);
    EXPECT_EQ(album->getIdCard()->getTexture(), texture(kCardB));
    int cards = 0;
    for (engine::Node* child : album->getChildren()) cards += child == album->getIdCard() ? 1 : 0;
    EXPECT_EQ(cards, 1);

    // Id 3 is not among the opened ones. Its icon still reacts to a tap: the card goes away and
    // the cancel sound is the last one recorded.
    tapNode(shown[2]);
    EXPECT_EQ(album->getIdCard(), nullptr);
    EXPECT_NE(audio->calls().back().find("SE/Cancel"), std::string::npos) << audio->trace();
}

TEST_F(UnitAlbum, TheCloseButtonRemovesTheAlbumAndNothingBeneathHearsATouch) {
    UnitAlbumLayer* album = open(models(1));
    // A tap away from the close button must leave the album open.
    harness.tap({700, 1300});
    EXPECT_NE(album->getParent(), nullptr);
    harness.tap({40, 40});
    EXPECT_TRUE(harness.findAll<UnitAlbumLayer>().empty());
}

TEST_F(UnitAlbum, ThePlayerAlbumOpensFromTheTopMenuOverThePlayerManagersForms) {
    // Opens the first form alone, which the checks on icons 0 and 1 at the end depend on.
    PlayerManager::addOpenFlag(PlayerManager::getInstance()->modelIdList.at(0));
    MainScene* scene = runStage(writeStage("s.json", R"({"dest_power": 100})"));
    harness.stepFrames(1);
    auto* menu = TopMenuLayer::create();
    scene->addChild(menu);
    engine::Node* panel = menu->getChildByTag(TopMenuLayer::kPanelTag);
    const engine::Size size = panel->getContentSize();
    harness.tap(panel->convertToWorldSpace({0.2f * size.width, 0.65f * size.height}));

    auto albums = harness.findAll<PlayerAlbumLayer>();
    ASSERT_EQ(albums.size(), 1u);
    EXPECT_EQ(albums[0]->getParent(), menu);
    const auto& forms = PlayerManager::getInstance()->modelIdList;
    const auto shown = icons(albums[0]);
    // Forms not yet met take a cell too, so the first page fills up to nine whatever the flags
    // say. The template argument is needed because 9 is an int and size() is not.
    ASSERT_EQ(shown.size(), std::min<size_t>(9, forms.size()));
    const std::string face =
        PlayerManager::getInstance()->getModelByArrayIndex(0)["album_face"].string_value();
    EXPECT_EQ(shown[0]->getRendererNormal()->getTexture(), texture(face));
    // With a single form there is no second icon to look at.
    if (shown.size() > 1) {
        EXPECT_EQ(shown[1]->getRendererNormal()->getTexture(), texture(UnitAlbumLayer::kHiddenIcon));
    }
}

}  // namespace
