/*
 * Checks the top menu as a player meets it: opened by a tap on the stage's album button, blocking
 * the stage below, and left through the back button or the title button. The fixture finds the
 * stage button by its anchor and the menu's own buttons by their position on the panel. The host
 * in the fixture records footer visibility and ad calls, which is how the tests tell the two ways
 * out apart.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "menus/TopMenuLayer.h"
#include "scenario/TitleScene.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"

namespace {

class TopMenu : public StageFixture {
protected:
    // Runs a main scene and opens the menu with a real tap on the album button.
    TopMenuLayer* openMenu() {
        // Set before the stage runs. The touch test asserts that the movie button is enabled,
        // since a disabled one would ignore a leaked tap and prove nothing.
        host->maioReady = true;
        scene = runStage(
            writeStage("s.json", R"({"dest_power": 100, "bg_sprite": "res/Stage/BG/bg_share.jpeg"})"));
        harness.stepFrames(1);
        for (engine::Node* child : scene->getChildren()) {
            auto* button = dynamic_cast<engine::Button*>(child);
            // The anchor at the lower right corner is what marks the album button among the
            // scene's direct children.
            if (button && button->getAnchorPoint() == engine::Vec2(1, 0)) tapNode(button);
        }
        auto menus = harness.findAll<TopMenuLayer>();
        return menus.size() == 1 ? menus[0] : nullptr;
    }
    // Positions are compared with ==, so the fraction has to give exactly the coordinates the
    // button was placed at. Null means no child sits there or the child is no button.
    engine::Button* panelButton(TopMenuLayer* menu, engine::Vec2 fraction) {
        engine::Node* panel = menu->getChildByTag(TopMenuLayer::kPanelTag);
        const engine::Size size = panel->getContentSize();
        for (engine::Node* child : panel->getChildren()) {
            if (child->getPosition() == engine::Vec2(fraction.x * size.width, fraction.y * size.height)) {
                return dynamic_cast<engine::Button*>(child);
            }
        }
        return nullptr;
    }
    MainScene* scene = nullptr;
};

TEST_F(TopMenu, AlbumButtonOpensItOverTheStageAndHidesTheFooter) {
    TopMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), scene);
    EXPECT_FALSE(host->footerVisible);

    engine::Node* panel = menu->getChildByTag(TopMenuLayer::kPanelTag);
    ASSERT_NE(panel, nullptr);
    // The middle of the 750 x 1334 view.
    EXPECT_EQ(panel->getPosition(), engine::Vec2(375, 667));
    const std::string folder = TopMenuLayer::kFolder;
    struct Row {
        const char* image;
        engine::Vec2 fraction;
    };
    // Two rows of three: 0.65 is the upper row and 0.35 the lower one.
    const Row rows[] = {{"btn_player.png", {0.2f, 0.65f}},  {"btn_mob.png", {0.5f, 0.65f}},
                        {"btn_toku.png", {0.8f, 0.65f}},    {"btn_story.png", {0.2f, 0.35f}},
                        {"btn_setting.png", {0.5f, 0.35f}}, {"btn_title.png", {0.8f, 0.35f}}};
    for (const Row& row : rows) {
        engine::Button* button = panelButton(menu, row.fraction);
        ASSERT_NE(button, nullptr) << row.image;
        // Equal pointers mean the same image file, as loading it again yields the shared texture.
        EXPECT_EQ(button->getRendererNormal()->getTexture(),
                  engine::Sprite::create(folder + row.image)->getTexture())
            << row.image;
    }
}

TEST_F(TopMenu, SwallowsEveryTouchWhileOpen) {
    TopMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(scene->getMovieButton()->isEnabled());
    // The enabled movie button, the item button and an empty corner of the stage.
    tapNode(scene->getMovieButton());
    tapNode(scene->getChildByTag(MainScene::kItemButtonTag));
    harness.tap({700, 1000});
    // The first two taps would have opened these dialogs had they reached the stage.
    EXPECT_EQ(scene->getChildByTag(MainScene::kMovieDialogTag), nullptr);
    EXPECT_EQ(scene->getChildByTag(MainScene::kItemDialogTag), nullptr);
    EXPECT_EQ(harness.findAll<TopMenuLayer>().size(), 1u);
}

TEST_F(TopMenu, BackButtonClosesItWithTheFooterAndAnInterstitial) {
    openMenu();
    harness.tap({40, 40});
    EXPECT_TRUE(harness.findAll<TopMenuLayer>().empty());
    EXPECT_TRUE(host->footerVisible);
    EXPECT_EQ(host->count("showInterstitialAd"), 1);
}

TEST_F(TopMenu, TitleButtonCrossFadesToTheTitleWithoutAnAd) {
    TopMenuLayer* menu = openMenu();
    tapNode(panelButton(menu, {0.8f, 0.35f}));
    harness.stepFrames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionCrossFade*>(harness.runningScene()), nullptr);
    // Long enough to outlast the cross fade that was still running after the first frame.
    harness.stepSeconds(1.1);
    EXPECT_FALSE(harness.findAll<TitleScene>().empty());
    // Unlike the back button, which shows one interstitial on the way out.
    EXPECT_EQ(host->count("showInterstitialAd"), 0);
}

}  // namespace
