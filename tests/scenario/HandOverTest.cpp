// Where a scenario goes when it ends, in play and in an album replay, the
// share offer before leaving, and what the story scene records.
#include <gtest/gtest.h>

#include "bridge/ShareManager.h"
#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "scenario/EndingScene.h"
#include "scenario/NameInputScene.h"
#include "scenario/TitleScene.h"
#include "stage/MainScene.h"
#include "stage/TutorialScene.h"
#include "tests/scenario/ScenarioFixture.h"
#include "toolkit/SoundWrapper.h"

namespace {

// Builds small stories that leave for a given target, and runs them either in normal play or as a
// replay on top of a marker scene. The tests then look at which scene runs, what was saved and
// which music plays.
class HandOver : public ScenarioFixture {
protected:
    // A file whose one step hands over to `target` on a tap.
    std::string leavingFor(const std::string& target, const std::string& extra = "") {
        // `extra` goes inside the step object right after the target, so it must be empty or begin
        // with a comma. Every call writes the same leave.json with model id 50, so a later call
        // replaces the earlier story.
        return writeScenario("leave.json",
                             R"({"model_id": 50, "flow": [{"text": "bye", "step": {"target": ")" + target +
                                 "\"" + extra + "}}]}");
    }
    // Pushes the replay over a marker scene, as an album does.
    engine::Scene* pushReplay(const std::string& path) {
        engine::Scene* album = harness.runEmptyScene();
        // Counted before the push, and anew for each replay, so scenes left on the stack by an
        // earlier table row do not disturb the comparison.
        scenesUnderReplay = engine::Director::getInstance()->getSceneCount();
        engine::Director::getInstance()->pushScene(StoryScene::createScene(path, true));
        // The pushed scene takes over on the next frame; before that the album would still be the
        // running scene.
        harness.stepFrames(1);
        return album;
    }
    size_t scenesUnderReplay = 0;
    template <typename T>
    bool runs() const {
        // True if at least one node of type T is found, so it also answers for scenes that come
        // with a target.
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
    const Case cases[] = {
        {"name_input", [this] { return runs<NameInputScene>(); }},
        {"tutorial", [this] { return runs<TutorialScene>(); }},
        {"title", [this] { return runs<TitleScene>(); }},
        {"ending",
         [this] { return runs<EndingScene>() && !harness.findAll<EndingScene>().front()->isReplay(); }},
        {next, [this] { return story() && story()->getPath() == "json/Scenario/next.json"; }},
        {stage, [] { return MainScene::getRunningMainScene() && !TutorialScene::checkCurrentSceneClass(); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.target);
        ScriptManager* manager = play(leavingFor(row.target));
        tapScreen();
        EXPECT_TRUE(row.arrived());
        // The old interpreter may be gone with its scene, so its pointer is compared first and
        // followed only if it is still the current one. Either it was replaced or it must have
        // stopped.
        EXPECT_FALSE(manager == script() && manager->isActive());
    }
}

// Targets that lead into play return to the album, while those that carry the story on replace the
// replay and remain replays themselves. Asking for the name input skips that scene and goes
// straight to the second prologue, so a replay does not ask for the name again.
TEST_F(HandOver, EveryTargetInAReplay) {
    const std::string next = writeScenario("next.json", R"({"model_id": 51, "flow": [{"text": "next"}]})");
    struct Case {
        std::string target;
        bool popsBack;
    };
    const Case cases[] = {
        {"tutorial", true},    {"title", true},   {"json/Stage/share1.json", true},
        {"name_input", false}, {"ending", false}, {next, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.target);
        engine::Scene* album = pushReplay(leavingFor(row.target));
        tapScreen();
        if (row.popsBack) {
            // The very scene object that was pushed over must be running again, not a new one like
            // it.
            EXPECT_EQ(running(), album);
            continue;
        }
        // It replaced itself, still over the album.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), scenesUnderReplay + 1);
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

// The step's picture is handed on to the ending, and the single sprite found there is that
// picture.
TEST_F(HandOver, TheEndingGetsThePictureOfTheContinuation) {
    play(leavingFor("ending", R"(, "bg_sprite": "res/Scenario/BG/sky.jpeg")"));
    tapScreen();
    ASSERT_TRUE(runs<EndingScene>());
    EXPECT_EQ(harness.findAll<engine::Sprite>().size(), 1u);
}

TEST_F(HandOver, AShareOfferNeverHoldsUpTheHandOver) {
    // The share list mixes a usable picture with a number and a file that does not exist. Neither
    // bad entry may stop the offer or the hand-over.
    const std::string path = leavingFor("json/Scenario/prologue2.json",
                                        R"(, "share": ["res/Scenario/BG/sky.jpeg", 3, "res/none.png"])");
    // Declined: the hand-over still happens and nothing is recorded.
    play(path);
    tapScreen();
    ASSERT_TRUE(declineShare());
    EXPECT_EQ(story()->getPath(), "json/Scenario/prologue2.json");
    // The flag's name ends in the story's model id, 50 from leavingFor.
    EXPECT_FALSE(GameApplication::checkSharedFlag("toku_50"));
    // Once shared, the offer is skipped.
    GameApplication::addSharedFlag("toku_50");
    // The same file is played again, and this time one tap is enough: with the flag set, no dialog
    // stands between the tap and the next story.
    play(path);
    tapScreen();
    EXPECT_EQ(story()->getPath(), "json/Scenario/prologue2.json");
}

TEST_F(HandOver, StoriesRecordTheirIdOnceInTheOrderFirstPlayed) {
    const std::string three = writeScenario("three.json", R"({"model_id": 3, "flow": [{}]})");
    const std::string one = writeScenario("one.json", R"({"model_id": 1, "flow": [{}]})");
    // With nothing saved yet, the empty list must not be read as holding id 0.
    EXPECT_FALSE(StoryScene::isOpened(0));
    play(three);
    play(one);
    play(three);
    // Each id is stored with a space in front, and the second showing of story 3 adds nothing, so
    // first-played order is kept instead of numeric order.
    EXPECT_EQ(savedString("story_opens"), " 3 1");
    EXPECT_EQ(StoryScene::getOpenList(), (std::list<int>{3, 1}));
    // Damaged entries are read as far as their leading digits go: "x" has none and becomes 0, and
    // "12abc" becomes 12.
    store().setStringForKey("System_Save_story_opens", " 3 x 12abc");
    EXPECT_EQ(StoryScene::getOpenList(), (std::list<int>{3, 0, 12}));
}

TEST_F(HandOver, OnlyNormalPlayChangesTheFileToResumeFrom) {
    const std::string path = writeScenario("resume.json", R"({"model_id": 60, "flow": [{"text": "a"}]})");
    store().setStringForKey("System_Save_now_json", "json/Stage/stage1.json");
    // The replay has to come first, since normal play overwrites the saved path and would leave
    // nothing to compare with.
    pushReplay(path);
    EXPECT_EQ(savedString("now_json"), "json/Stage/stage1.json");
    play(path);
    EXPECT_EQ(savedString("now_json"), path);
}

// A replay that ended in the tutorial left the story's music playing over
// the stage, and one that ended in an ending left the stage silent.
TEST_F(HandOver, AReplayEndingInTheTutorialTheTitleOrAnEndingGivesBackTheMusicFromBeforeIt) {
    constexpr const char* kStageMusic = "res/Sound/Stage/BGM/stage_pure";
    constexpr const char* kStoryMusic = "res/Sound/Scenario/BGM/story_sad";
    struct Row {
        const char* target;
        int taps;  // an ending takes one more, on its picture
    } rows[] = {{"tutorial", 1}, {"title", 1}, {"ending", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        engine::Scene* album = harness.runEmptyScene();
        // The stage music must be playing before the push, because it is what the replay has to
        // give back when it ends.
        SoundWrapper::playBGM(kStageMusic, true);
        const std::string path = writeScenario("replayed.json", std::string(R"({"model_id": 50, "bgm": ")") +
                                                                    kStoryMusic +
                                                                    R"(", "flow": [{"text": "bye",
            "step": {"target": ")" + row.target + "\"}}]}");
        ASSERT_TRUE(StoryScene::pushReplay(path));
        harness.stepFrames(1);
        // Makes sure the story really changed the music; otherwise the checks after the return
        // would pass without anything being restored.
        ASSERT_EQ(SoundWrapper::getCurrentBgmName(), kStoryMusic);
        for (int tap = 0; tap < row.taps; ++tap) tapScreen();
        ASSERT_EQ(running(), album);
        EXPECT_EQ(SoundWrapper::getCurrentBgmName(), kStageMusic);
        // The wrapper's name alone could be right while another track sounds, so the audio side is
        // asked too. It names the file with its extension.
        EXPECT_EQ(audio->currentMusic(), std::string(kStageMusic) + ".ogg");
    }
    // Pushed over silence, it leaves silence.
    engine::Scene* album = harness.runEmptyScene();
    // The last row of the loop left the stage music playing, so it is stopped to make the silence
    // this part starts from.
    SoundWrapper::stopBGM();
    ASSERT_TRUE(
        StoryScene::pushReplay(writeScenario("replayed.json", std::string(R"({"model_id": 50, "bgm": ")") +
                                                                  kStoryMusic + R"(", "flow": [{"text": "bye",
        "step": {"target": "tutorial"}}]})")));
    harness.stepFrames(1);
    tapScreen();
    ASSERT_EQ(running(), album);
    EXPECT_EQ(SoundWrapper::getCurrentBgmName(), "");
}

// Album replays never offer sharing: the offer used to be skipped only by
// the replay check, which no test held.
TEST_F(HandOver, AReplayLeavesWithoutTheShareOfferPlayWouldMake) {
    const std::string next = writeScenario("next.json", R"({"model_id": 51, "flow": [{"text": "next"}]})");
    // Both targets replace the replay instead of returning to the album, so the hand-over itself
    // can be checked as well as the missing dialog.
    for (const std::string& target : {next, std::string("ending")}) {
        SCOPED_TRACE(target);
        const std::string path = leavingFor(target, R"(, "share": ["res/Scenario/BG/sky.jpeg"])");
        pushReplay(path);
        tapScreen();
        // Gives an offer time to appear, so that finding no dialog means something.
        harness.stepFrames(2);
        EXPECT_EQ(harness.findByTag(ShareManager::kDialogTag), nullptr);
        if (target == next) {
            ASSERT_NE(story(), nullptr);
            EXPECT_EQ(story()->getPath(), next);
        } else {
            EXPECT_TRUE(runs<EndingScene>());
        }
        // In play the same file offers it.
        play(path);
        // This proves that the file does carry an offer. Declining it records no shared flag, so
        // the second target, which uses the same model id, can still be offered.
        tapScreen();
        EXPECT_TRUE(declineShare());
    }
}

// A replay shows the default names where the player has none, but writes
// neither them nor the flag that marks them: the save stays as it was.
TEST_F(HandOver, AReplayShowsTheDefaultNamesWithoutWritingThem) {
    const std::string path = writeScenario(
        "names.json",
        R"({"model_id": 52, "flow": [{"text": "/$ PLAYER_FAMILY_NAME $/ /$ PLAYER_NAME $/"}]})");
    pushReplay(path);
    harness.stepSeconds(3);
    const std::string defaultName = localizedString("DEFAULT_NAME", "");
    const std::string defaults = std::string(localizedString("DEFAULT_FAMILY_NAME", "")) + " " + defaultName;
    // If the strings were not found, both names would be empty and the comparison would prove
    // little.
    ASSERT_FALSE(defaultName.empty());
    EXPECT_EQ(shownText(), defaults);
    for (const char* name : {"PLAYER_FAMILY_NAME", "PLAYER_NAME", "flag_default_name"}) {
        // Each key is read as text and as a number, with a fallback that would not be saved. A
        // stored empty name or a stored 0 would therefore show up as a change.
        EXPECT_EQ(store().getStringForKey(std::string("System_Save_") + name, "absent"), "absent") << name;
        EXPECT_EQ(store().getIntegerForKey(std::string("System_Save_") + name, -1), -1) << name;
    }
    // Normal play writes them.
    play(path);
    harness.stepSeconds(3);
    EXPECT_EQ(savedString("PLAYER_NAME"), defaultName);
    EXPECT_EQ(store().getIntegerForKey("System_Save_flag_default_name", 0), 1);
}

}  // namespace
