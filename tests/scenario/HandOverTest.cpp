// Where a scenario goes when it ends, in play and in an album replay, the
// share offer before leaving, and what the story scene records.
#include <gtest/gtest.h>

#include "common/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "scenario/EndingScene.h"
#include "scenario/NameInputScene.h"
#include "scenario/TitleScene.h"
#include "stage/MainScene.h"
#include "stage/TutorialScene.h"
#include "tests/scenario/ScenarioFixture.h"

namespace {

// Each test writes a small scenario file, plays it and taps through to its end. Normal play
// replaces the running scene, while a replay is pushed over an album and has to find its way back,
// so the replay tests also watch the depth of the scene stack.
class HandOver : public ScenarioFixture {
protected:
    // A file whose one step hands over to `target` on a tap.
    std::string leavingFor(const std::string& target, const std::string& extra = "") {
        // The extra text is placed right after the target's closing quote, so it must begin with a
        // comma to keep the JSON valid.
        return writeScenario("leave.json", R"({"model_id": 50, "flow": [{"text": "bye", "step": {"target": ")" + target +
                                               "\"" + extra + "}}]}");
    }
    // Pushes the replay over a marker scene, as an album does.
    engine::Scene* pushReplay(const std::string& path) {
        engine::Scene* album = harness.runEmptyScene();
        // Counted before the push, so a replay still open makes the depth one more than this.
        scenesUnderReplay = engine::Director::getInstance()->getSceneCount();
        engine::Director::getInstance()->pushScene(StoryScene::createScene(path, true));
        harness.stepFrames(1);
        return album;
    }
    size_t scenesUnderReplay = 0;
    template <typename T>
    bool runs() const {
        return !harness.findAll<T>().empty();
    }
};

TEST_F(HandOver, EveryTargetInNormalPlay) {
    const std::string next = writeScenario("next.json", R"({"model_id": 51, "flow": [{"text": "next"}]})");
    const std::string stage = "json/Stage/share1.json";
    struct Case {
        std::string target;
        std::function<bool()> arrived;
    };
    // The checks are functions because they must look at the running scene after the tap, not when
    // the table is built.
    const Case cases[] = {
        {"name_input", [this] { return runs<NameInputScene>(); }},
        {"tutorial", [this] { return runs<TutorialScene>(); }},
        {"title", [this] { return runs<TitleScene>(); }},
        {"ending", [this] { return runs<EndingScene>() && !harness.findAll<EndingScene>().front()->isReplay(); }},
        {next, [this] { return story() && story()->getPath() == "json/Scenario/next.json"; }},
        {stage, [] { return MainScene::getRunningMainScene() && !TutorialScene::checkCurrentSceneClass(); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.target);
        ScriptManager* manager = play(leavingFor(row.target));
        tapScreen();
        EXPECT_TRUE(row.arrived());
        // The old manager may be gone by now, so its address is compared first and it is asked
        // only if it is still the current one. Either a new manager or an inactive old one will
        // do.
        EXPECT_FALSE(manager == script() && manager->isActive());
    }
}

TEST_F(HandOver, EveryTargetInAReplay) {
    const std::string next = writeScenario("next.json", R"({"model_id": 51, "flow": [{"text": "next"}]})");
    struct Case {
        std::string target;
        bool popsBack;
    };
    // Targets that would leave the story for the tutorial, the title or a stage return to the
    // album. The others carry the story on, so they take the place of the replay and the album
    // stays beneath.
    const Case cases[] = {
        {"tutorial", true}, {"title", true}, {"json/Stage/share1.json", true}, {"name_input", false},
        {"ending", false},  {next, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.target);
        engine::Scene* album = pushReplay(leavingFor(row.target));
        tapScreen();
        if (row.popsBack) {
            EXPECT_EQ(running(), album);
            continue;
        }
        // It replaced itself, still over the album.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), scenesUnderReplay + 1);
        // A replay does not ask for the name again; it goes on with the second part of the
        // prologue, still as a replay.
        if (row.target == "name_input") {
            ASSERT_NE(story(), nullptr);
            EXPECT_EQ(story()->getPath(), "json/Scenario/prologue2.json");
            EXPECT_TRUE(script()->isReplay());
        } else if (row.target == "ending") {
            ASSERT_TRUE(runs<EndingScene>());
            EXPECT_TRUE(harness.findAll<EndingScene>().front()->isReplay());
        } else {
            ASSERT_NE(story(), nullptr);
            EXPECT_TRUE(script()->isReplay());
        }
    }
}

TEST_F(HandOver, TheEndingGetsThePictureOfTheContinuation) {
    play(leavingFor("ending", R"(, "bg_sprite": "res/Scenario/BG/sky.jpeg")"));
    tapScreen();
    ASSERT_TRUE(runs<EndingScene>());
    // The only sprite on the ending is the picture that was passed along with the target.
    EXPECT_EQ(harness.findAll<engine::Sprite>().size(), 1u);
}

TEST_F(HandOver, AShareOfferNeverHoldsUpTheHandOver) {
    // The offer names a picture that does not exist, and even so the story must go on.
    const std::string path =
        leavingFor("json/Scenario/prologue2.json", R"(, "share": ["res/Scenario/BG/sky.jpeg", 3, "res/none.png"])");
    // Declined: the hand-over still happens and nothing is recorded.
    play(path);
    tapScreen();
    ASSERT_TRUE(declineShare());
    EXPECT_EQ(story()->getPath(), "json/Scenario/prologue2.json");
    // The flag's name is built from the file's model_id, 50 here.
    EXPECT_FALSE(GameApplication::checkSharedFlag("toku_50"));
    // Once shared, the offer is skipped.
    GameApplication::addSharedFlag("toku_50");
    play(path);
    tapScreen();
    EXPECT_EQ(story()->getPath(), "json/Scenario/prologue2.json");
}

TEST_F(HandOver, StoriesRecordTheirIdOnceInTheOrderFirstPlayed) {
    const std::string three = writeScenario("three.json", R"({"model_id": 3, "flow": [{}]})");
    const std::string one = writeScenario("one.json", R"({"model_id": 1, "flow": [{}]})");
    EXPECT_FALSE(StoryScene::isOpened(0));
    play(three);
    play(one);
    play(three);
    // Each id is saved with a space before it, and the second run of story 3 adds nothing.
    EXPECT_EQ(savedString("story_opens"), " 3 1");
    EXPECT_EQ(StoryScene::getOpenList(), (std::list<int>{3, 1}));
    store().setStringForKey("System_Save_story_opens", " 3 x 12abc");
    // Each word gives the number it starts with: 12abc is read as 12, and x, with no digits,
    // becomes 0.
    EXPECT_EQ(StoryScene::getOpenList(), (std::list<int>{3, 0, 12}));
}

TEST_F(HandOver, OnlyNormalPlayChangesTheFileToResumeFrom) {
    const std::string path = writeScenario("resume.json", R"({"model_id": 60, "flow": [{"text": "a"}]})");
    // A known value is put in first, so a replay that wrongly saved its own path would show.
    store().setStringForKey("System_Save_now_json", "json/Stage/stage1.json");
    pushReplay(path);
    EXPECT_EQ(savedString("now_json"), "json/Stage/stage1.json");
    play(path);
    EXPECT_EQ(savedString("now_json"), path);
}

}  // namespace
