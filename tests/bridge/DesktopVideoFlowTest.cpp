/*
 * Plays a rewarded video through the desktop host in headless mode and follows it to the end of
 * the fever it earns. Taps open the dialog and start the video; after that only stepped time moves
 * things on, so the steps must keep their order and lengths.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"
#include "platform/NativeHost.h"
#include "platform/desktop/DesktopNativeHost.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"

namespace {

class DesktopVideoFlow : public StageFixture {};

// The whole reward on a PC: the host's video becomes ready, plays its card and
// reports its close through the main-thread queue, and the fever follows.
TEST_F(DesktopVideoFlow, TappingTheMovieAndViewButtonsPlaysTheStandInVideoAndAFeverFollows) {
    // Takes the place of the host in use and has to come before runStage, so that the scene deals
    // with this one from its start.
    NativeHost::install(std::make_unique<DesktopNativeHost>(DesktopNativeHost::Mode::Headless,
                                                            DesktopNativeHost::AdStandIns::Hidden));
    MainScene* scene = runStage("json/Stage/pure1.json");
    ASSERT_NE(scene, nullptr);
    harness.stepSeconds(3.2);
    ASSERT_TRUE(scene->isMaioReady());
    ASSERT_TRUE(scene->getMovieButton()->isEnabled());

    tapNode(scene->getMovieButton());
    // The button is searched for inside the dialog that the first tap opened.
    tapNode(harness.findByTag(MainScene::kViewButtonTag, scene->getChildByTag(MainScene::kMovieDialogTag)));
    engine::Scene* root = harness.runningScene();
    EXPECT_NE(root->getChildByName(DesktopNativeHost::kMaioVideoName), nullptr);

    harness.stepSeconds(3.1);
    EXPECT_EQ(root->getChildByName(DesktopNativeHost::kMaioVideoName), nullptr);
    EXPECT_FALSE(scene->getMovieButton()->isEnabled());
    harness.stepSeconds(1.0);
    StageManager* stage = StageManager::getInstance();
    // Some of the 15 seconds may already have run, hence a lower bound instead of an exact value.
    ASSERT_GT(stage->getFeverTimeLeft(), 14.5f);
    EXPECT_EQ(savedInt("last_fever"), int(engine::Clock::nowSeconds()) + 15);
    bool banner = false;
    harness.forEachNode(stage->getStageLayer(), [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        banner = banner || (sprite && sprite->getGlobalZOrder() == StageManager::kEffectZOrder);
    });
    EXPECT_TRUE(banner);

    harness.stepSeconds(15.1);
    EXPECT_EQ(stage->getFeverTimeLeft(), 0);
    // Although 19.2 seconds were stepped since the taps, the label must stand one second under an
    // hour.
    EXPECT_EQ(scene->getMovieCountdownLabel()->getString(), "59:59");
}

}  // namespace
