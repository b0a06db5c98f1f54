// The evolution scene's six phases, its share rule and its hand-over to the
// clear scenario.
#include <gtest/gtest.h>

#include "bridge/ShareManager.h"
#include "common/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "scenario/StoryScene.h"
#include "scenario/TitleScene.h"
#include "stage/EvolutionScene.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

class Evolution : public StageFixture {
protected:
    static constexpr const char* kClearScript = "json/Scenario/tutorial_clear.json";

    EvolutionScene* start(int from = 1, int to = 2) {
        harness.run(EvolutionScene::createScene(from, to, kClearScript));
        const auto scenes = harness.findAll<EvolutionScene>();
        return scenes.empty() ? nullptr : scenes.front();
    }
    void tapScreen() { harness.tap({375, 700}); }
    std::string label(EvolutionScene* scene) const { return scene->getTextLabel()->getString(); }
    // Steps until the phase changes (at most `seconds`), returns the seconds taken.
    double untilPhaseLeaves(EvolutionScene* scene, int phase, double seconds) {
        int frames = 0;
        while (scene->getPhase() == phase && frames < seconds * 60) {
            harness.stepFrames(1);
            ++frames;
        }
        return frames / 60.0;
    }
    // Plays through to phase 5.
    void reachTheLine(EvolutionScene* scene) {
        tapScreen();
        harness.stepSeconds(4);
        ASSERT_EQ(scene->getPhase(), 5);
    }
    // Steps (up to a second) until the share dialog is up, as its picture is
    // saved in the background first.
    bool waitForShareDialog() {
        for (int i = 0; i < 60; ++i) {
            if (harness.findByTag(ShareManager::kDialogTag)) return true;
            engine::RenderTexture::waitForPendingSaves();
            harness.stepFrames(1);
        }
        return false;
    }
    StoryScene* story() const {
        const auto stories = harness.findAll<StoryScene>();
        return stories.empty() ? nullptr : stories.front();
    }
};

TEST_F(Evolution, PlaysItsPhasesInOrderWithTheirSoundsAndText) {
    EvolutionScene* scene = start();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getPhase(), 1);
    EXPECT_NE(label(scene), "");
    EXPECT_TRUE(scene->getOldUnit()->isVisible());
    EXPECT_FALSE(scene->getNewUnit()->isVisible());
    harness.stepSeconds(2);
    EXPECT_EQ(scene->getPhase(), 1);

    audio->clear();
    tapScreen();
    EXPECT_EQ(scene->getPhase(), 2);
    EXPECT_NE(audio->trace().find("27_drumroll"), std::string::npos) << audio->trace();
    // Darkening: 255 / 220 per second, about 1.16 s, taps ignored.
    harness.stepSeconds(0.5);
    const engine::Color3B half = scene->getOldUnit()->getColor();
    EXPECT_GT(half.r, 100);
    EXPECT_LT(half.r, 160);
    EXPECT_EQ(label(scene), "");
    tapScreen();
    EXPECT_EQ(scene->getPhase(), 2);
    const double darkening = 0.5 + untilPhaseLeaves(scene, 2, 2);
    EXPECT_NEAR(darkening, 1.16, 0.05);
    EXPECT_EQ(scene->getOldUnit()->getColor(), engine::Color3B(0, 0, 0));

    EXPECT_EQ(scene->getPhase(), 3);
    EXPECT_NE(audio->trace().find("28_rollfinish"), std::string::npos);
    EXPECT_EQ(label(scene), "");
    EXPECT_NEAR(untilPhaseLeaves(scene, 3, 3), 1.5, 0.05);

    EXPECT_EQ(scene->getPhase(), 4);
    EXPECT_FALSE(scene->getOldUnit()->isVisible());
    EXPECT_TRUE(scene->getNewUnit()->isVisible());
    EXPECT_NE(audio->trace().find("11_trumpet"), std::string::npos);
    EXPECT_EQ(label(scene), "");
    EXPECT_NEAR(untilPhaseLeaves(scene, 4, 2), 0.5, 0.05);

    EXPECT_EQ(scene->getPhase(), 5);
    EXPECT_EQ(label(scene), PlayerManager::getInstance()->modelMap[2]["evol_ment"].string_value());
    EXPECT_NE(label(scene), "");
}

TEST_F(Evolution, TheTapAfterTheLineSharesOnceAndCrossFadesToTheClearStory) {
    EvolutionScene* scene = start();
    reachTheLine(scene);
    // Declined: nothing is recorded, so the offer comes again next time this
    // form is reached.
    tapScreen();
    ASSERT_TRUE(declineShare());
    EXPECT_FALSE(GameApplication::checkSharedFlag("evol_2"));
    EXPECT_NE(dynamic_cast<engine::TransitionCrossFade*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
    harness.stepSeconds(1);
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->getPath(), kClearScript);
}

TEST_F(Evolution, AnEvolutionSharedBeforeGoesStraightToTheStory) {
    GameApplication::addSharedFlag("evol_2");
    EvolutionScene* scene = start();
    EXPECT_EQ(scene->shareKey(), "evol_2");
    reachTheLine(scene);
    tapScreen();
    harness.stepSeconds(1);
    ASSERT_NE(story(), nullptr);
}

TEST_F(Evolution, AClearThatChangesTheFormPlaysItBeforeTheClearStory) {
    runStage(writeStage("s.json", R"({"dest_power": 10, "player_model": 1, "evol_id": 2,
        "clear_script": "json/Scenario/tutorial_clear.json"})"));
    PlayerManager::getInstance()->setPlayerVelmira(10);
    harness.stepSeconds(8);
    ASSERT_EQ(harness.findAll<EvolutionScene>().size(), 1u);
    EXPECT_EQ(story(), nullptr);
    EvolutionScene* scene = harness.findAll<EvolutionScene>().front();
    reachTheLine(scene);
    tapScreen();
    ASSERT_TRUE(declineShare());
    harness.stepSeconds(1);
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->getPath(), kClearScript);
}

// A clear closed in its evolution came back to the cleared stage at 0: the
// save named the stage until the clear scenario started.
TEST_F(Evolution, AClearClosedDuringItsEvolutionOrItsShareDialogComesBackToItAndCountsNothingTwice) {
    runStage(writeStage("s.json", R"({"dest_power": 3000, "player_model": 1, "evol_id": 2,
        "clear_script": "json/Scenario/tutorial_clear.json"})"));
    PlayerManager::getInstance()->setPlayerAttrPure(40);
    PlayerManager::getInstance()->setPlayerVelmira(3000);
    while (StageManager::getInstance()->getClearCountDown() >= 0) harness.stepFrames(1);
    // The very frame of the hand-over: the save already leads on.
    EXPECT_EQ(savedInt("velmira"), 0);
    EXPECT_EQ(store().getStringForKey("System_Save_now_json", ""), kClearScript);
    harness.stepSeconds(1);
    ASSERT_EQ(harness.findAll<EvolutionScene>().size(), 1u);

    // Started again from the title (what a close or kill leaves is the
    // save): once in the evolution, once in its share dialog.
    auto startFromTitle = [this] {
        harness.run(TitleScene::createScene());
        harness.tap({375, 600});
        const auto scenes = harness.findAll<EvolutionScene>();
        return scenes.empty() ? nullptr : scenes.front();
    };
    EvolutionScene* resumed = startFromTitle();
    ASSERT_NE(resumed, nullptr) << "back in the evolution";
    EXPECT_EQ(resumed->getPhase(), 1);
    EXPECT_EQ(resumed->shareKey(), "evol_2");
    reachTheLine(resumed);
    tapScreen();
    ASSERT_TRUE(waitForShareDialog());
    resumed = startFromTitle();
    ASSERT_NE(resumed, nullptr) << "back in the evolution from its share dialog";
    reachTheLine(resumed);
    tapScreen();
    ASSERT_TRUE(declineShare());
    harness.stepSeconds(1);
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(store().getStringForKey("System_Save_staging_evolution", "gone"), "gone");

    // Once the clear scenario has started, the title goes on with it.
    harness.run(TitleScene::createScene());
    harness.tap({375, 600});
    EXPECT_TRUE(harness.findAll<EvolutionScene>().empty());
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->getPath(), kClearScript);
    EXPECT_EQ(savedInt("velmira"), 0);
    EXPECT_EQ(savedInt("attr_pure"), 40);
}

TEST_F(Evolution, UnknownFormsGoStraightToTheClearStory) {
    harness.run(EvolutionScene::createScene(1, 9999, kClearScript));
    EXPECT_TRUE(harness.findAll<EvolutionScene>().empty());
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->getPath(), kClearScript);
}

}  // namespace
