// The story's own controls as a player uses them: the backlog, auto mode,
// skipping read lines (and the read-line record behind it), and the text
// speed setting.
#include <gtest/gtest.h>

#include "common/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/ListView.h"
#include "scenario/BacklogLayer.h"
#include "scenario/ReadLines.h"
#include "scenario/StoryBacklog.h"
#include "scenario/StoryOptions.h"
#include "scenario/StoryPlayback.h"
#include "tests/scenario/ScenarioFixture.h"

namespace {

class StoryControls : public ScenarioFixture {
protected:
    // Lines "one" to "four"; the second by a named speaker whose name is a marker.
    std::string writeFourLines(const std::string& name = "four.json", const std::string& last = "") {
        return writeScenario(name, R"({"model_id": 41, "flow": [
            {"text": "one"},
            {"text": "two", "name": "/$ PLAYER_NAME $/", "face": "res/Scenario/Face/imo.png"},
            {"text": "three", "name": ""},
            {"text": "four")" + last + R"(}]})");
    }
    void input(engine::InputEvent event) {
        engine::Director::getInstance()->queueInput(std::move(event));
        harness.stepFrames(1);
    }
    engine::Node* button(const char* name) const { return harness.findByName(name); }
    BacklogLayer* backlog() const { return story() ? story()->getBacklog() : nullptr; }
    int step() const { return script() ? script()->getCurrentIndex() : -100; }
};

// ---- the backlog ----

TEST_F(StoryControls, TheBacklogListsTheLinesShownWithNamesAndFacesAsShown) {
    store().setStringForKey("System_Save_PLAYER_NAME", "花子");
    play(writeFourLines());
    tapScreen();
    tapScreen();
    const std::deque<BacklogLine> expected = {
        {"", ScriptManager::kStartFace, "one"},
        {"花子", "res/Scenario/Face/imo.png", "two"},
        {"", "res/Scenario/Face/imo.png", "three"},
    };
    EXPECT_EQ(StoryBacklog::lines(), expected);
}

TEST_F(StoryControls, TheWheelTheKeyAndTheButtonOpenItAndClosingGoesOnFromTheSameLine) {
    play(writeFourLines());
    tapScreen();
    ASSERT_EQ(shownText(), "two");

    struct Opener {
        const char* what;
        std::function<void()> open;
    };
    const Opener openers[] = {
        {"wheel up", [&] { input(engine::WheelEvent{1}); }},
        {"page up", [&] { input(engine::KeyEvent{engine::EditKey::PageUp}); }},
        {"button", [&] { tapNode(button(StoryScene::kBacklogButtonName)); }},
    };
    for (const Opener& opener : openers) {
        opener.open();
        ASSERT_NE(backlog(), nullptr) << opener.what;
        // A tap on the open backlog does not reach the story under it.
        tapScreen();
        EXPECT_EQ(step(), 1) << opener.what;
        tapNode(button(BacklogLayer::kCloseButtonName));
        EXPECT_EQ(backlog(), nullptr) << opener.what;
        EXPECT_EQ(shownText(), "two") << opener.what;
        EXPECT_EQ(step(), 1) << opener.what;
    }
    tapScreen();
    EXPECT_EQ(shownText(), "three");
    // Nothing was added twice by opening and closing.
    EXPECT_EQ(StoryBacklog::lines().size(), 3u);
}

TEST_F(StoryControls, AWheelTurnedDownDoesNotOpenItAndScrollingStaysWithinTheList) {
    for (int i = 0; i < 40; ++i) StoryBacklog::add({"", "", "line " + std::to_string(i)});
    play(writeFourLines());
    input(engine::WheelEvent{-1});
    EXPECT_EQ(backlog(), nullptr);

    input(engine::WheelEvent{1});
    ASSERT_NE(backlog(), nullptr);
    engine::ListView* list = backlog()->getList();
    ASSERT_NE(list, nullptr);
    // It opens on the newest line, at the bottom.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);
    input(engine::WheelEvent{2});
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -2 * BacklogLayer::kStep);
    input(engine::KeyEvent{engine::EditKey::Down});
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -BacklogLayer::kStep);
    for (int i = 0; i < 200; ++i)
        engine::Director::getInstance()->queueInput(engine::KeyEvent{engine::EditKey::PageUp});
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, list->getMinContainerOffset().y);
    input(engine::KeyEvent{engine::EditKey::PageDown});
    EXPECT_GT(list->getContentOffset().y, list->getMinContainerOffset().y);
}

TEST_F(StoryControls, TheBacklogGoesAcrossScenesAndKeepsTheNewestLines) {
    const std::string next = writeFourLines("next.json");
    play(writeScenario("first.json", R"({"model_id": 42, "flow": [
        {"text": "before", "step": {"target": ")" +
                                         next + R"("}}]})"));
    tapScreen();
    ASSERT_EQ(shownText(), "one");
    ASSERT_EQ(StoryBacklog::lines().size(), 2u);
    EXPECT_EQ(StoryBacklog::lines().front().text, "before");

    for (std::size_t i = 0; i < StoryBacklog::kCapacity + 5; ++i)
        StoryBacklog::add({"", "", std::to_string(i)});
    EXPECT_EQ(StoryBacklog::lines().size(), StoryBacklog::kCapacity);
    EXPECT_EQ(StoryBacklog::lines().back().text, std::to_string(StoryBacklog::kCapacity + 4));
    EXPECT_EQ(StoryBacklog::lines().front().text, "5");
}

// ---- auto mode ----

TEST_F(StoryControls, AutoModeGoesOnAfterAWaitThatGrowsWithTheLineAndCarriesOver) {
    const std::string next =
        writeScenario("next.json", R"({"model_id": 43, "flow": [{"text": "a"}, {"text": "b"}]})");
    const std::string longLine(40, 'x');
    play(writeScenario("auto.json", R"({"model_id": 44, "flow": [
        {"text": "s"},
        {"text": ")" + longLine + R"(", "step": {"target": ")" +
                                        next + R"("}}]})"));
    tapNode(button(StoryScene::kAutoButtonName));
    ASSERT_TRUE(StoryPlayback::isAutoOn());

    const float shortWait = StoryOptions::autoWaitSeconds(StoryOptions::AutoSpeed::Normal, 1);
    const float longWait = StoryOptions::autoWaitSeconds(StoryOptions::AutoSpeed::Normal, 40);
    harness.stepSeconds(shortWait + 0.1);
    EXPECT_EQ(shownText(), longLine);
    // The long line waits longer than the short one did.
    harness.stepSeconds(shortWait + 0.1);
    EXPECT_EQ(shownText(), longLine);
    harness.stepSeconds(longWait - shortWait);
    // On into the next file, still in auto mode.
    EXPECT_EQ(shownText(), "a");
    harness.stepSeconds(shortWait + 0.1);
    EXPECT_EQ(shownText(), "b");
    EXPECT_TRUE(StoryPlayback::isAutoOn());

    tapNode(button(StoryScene::kAutoButtonName));
    EXPECT_FALSE(StoryPlayback::isAutoOn());
}

TEST_F(StoryControls, AutoModeWaitsWhileTheBacklogIsOpenAndForATypedLineToFinish) {
    StoryPlayback::setAutoOn(true);
    play(writeScenario("typed.json", R"({"model_id": 45, "flow": [
        {"text": "abcdefghij", "talk_speed": 0.5}, {"text": "next"}]})"));
    const float wait = StoryOptions::autoWaitSeconds(StoryOptions::AutoSpeed::Normal, 10);
    // Five seconds of typing first, then the wait.
    harness.stepSeconds(5 + wait - 0.2);
    EXPECT_EQ(shownText(), "abcdefghij");
    harness.stepSeconds(0.4);
    EXPECT_EQ(shownText(), "next");

    input(engine::WheelEvent{1});
    harness.stepSeconds(10);
    EXPECT_EQ(step(), 1);
}

// ---- skipping ----

TEST_F(StoryControls, ReadLinesAreSkippedUpToTheFirstUnreadOneWhereSkippingStops) {
    const std::string path = writeFourLines();
    // Read once as far as "two" (left, so read), then played again.
    play(path);
    tapScreen();
    tapScreen();
    ASSERT_EQ(shownText(), "three");
    EXPECT_TRUE(ReadLines::isRead(path, 0));
    EXPECT_TRUE(ReadLines::isRead(path, 1));
    EXPECT_FALSE(ReadLines::isRead(path, 2));

    play(path);
    tapNode(button(StoryScene::kSkipButtonName));
    harness.stepSeconds(0.5);
    EXPECT_EQ(shownText(), "three");
    EXPECT_FALSE(StoryPlayback::isSkipOn());
    harness.stepSeconds(2);
    EXPECT_EQ(shownText(), "three");
}

TEST_F(StoryControls, SkippingStopsAtTheShareOfferAndAutoModeWaitsThroughIt) {
    const std::string next =
        writeScenario("after.json", R"({"model_id": 48, "flow": [{"text": "a"}, {"text": "b"}]})");
    const std::string path = writeScenario("offer.json", R"({"model_id": 49, "flow": [
        {"text": "only", "step": {"target": ")" + next + R"(", "share": ["res/Scenario/BG/sky.jpeg"]}}]})");
    for (const std::string& file : {path, next}) {
        ReadLines::markRead(file, 0);
        ReadLines::markRead(file, 1);
    }
    play(path);
    StoryPlayback::setSkipOn(true);
    StoryPlayback::setAutoOn(true);
    // The offer comes up; skipping stops there, auto mode stays on and waits.
    ASSERT_TRUE(declineShare());
    EXPECT_FALSE(StoryPlayback::isSkipOn());
    EXPECT_TRUE(StoryPlayback::isAutoOn());
    harness.stepFrames(2);
    ASSERT_EQ(shownText(), "a");
    // Read, but no longer skipped: auto mode goes on at its own pace.
    harness.stepSeconds(0.5);
    EXPECT_EQ(shownText(), "a");
    harness.stepSeconds(StoryOptions::autoWaitSeconds(StoryOptions::AutoSpeed::Normal, 1));
    EXPECT_EQ(shownText(), "b");
}

TEST_F(StoryControls, HoldingControlSkipsOnlyWhileHeld) {
    const std::string path = writeFourLines();
    for (int step = 0; step < 4; ++step) ReadLines::markRead(path, step);
    play(path);
    input(engine::KeyEvent{engine::EditKey::Control});
    harness.stepSeconds(StoryPlayback::kSkipSeconds * 1.5);
    input(engine::KeyEvent{.key = engine::EditKey::Control, .released = true});
    const int reached = step();
    EXPECT_GE(reached, 1);
    EXPECT_LT(reached, 3);
    harness.stepSeconds(2);
    EXPECT_EQ(step(), reached);
    EXPECT_FALSE(StoryPlayback::isSkipOn());
}

TEST_F(StoryControls, AReplaySkipsEveryLineAndATypedReadLineIsShownWhole) {
    play(writeScenario("typed.json", R"({"model_id": 46, "flow": [
        {"text": "abcdefghij", "talk_speed": 1}, {"text": "last"}]})"),
         true);
    StoryPlayback::setSkipOn(true);
    harness.stepFrames(1);
    EXPECT_EQ(shownText(), "abcdefghij");
    harness.stepSeconds(0.2);
    EXPECT_EQ(shownText(), "last");
    EXPECT_TRUE(StoryPlayback::isSkipOn());
}

TEST_F(StoryControls, TheReadRecordOutlivesTheTitleAndEndingResetsButNotTheDebugReset) {
    ReadLines::markRead("json/Scenario/prologue1.json", 3);
    GameApplication::resetData();
    GameApplication::endingReset();
    EXPECT_TRUE(ReadLines::isRead("json/Scenario/prologue1.json", 3));
    GameApplication::debugReset();
    EXPECT_FALSE(ReadLines::isRead("json/Scenario/prologue1.json", 3));
}

TEST_F(StoryControls, TheReadRecordIsCompactAndSurvivesForeignPieces) {
    struct Case {
        const char* stored;
        const char* reformatted;
    };
    const Case cases[] = {
        {"prologue1.json:0-3,5", "prologue1.json:0-3,5"},
        {"a.json:3,1,2,2,7-8", "a.json:1-3,7-8"},
        {"b.json:5-2,x,4", "b.json:4"},  // a backward range and a word are dropped
        {"nocolon c.json:1", "c.json:1"},
        {"c.json: d.json:-1,2", "d.json:2"},  // no steps, a negative step
        {"/stage%20x%3A1.json:0", "/stage%20x%3A1.json:0"},
        {"bad%zz.json:1 e.json:0", "e.json:0"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(ReadLines::format(ReadLines::parse(row.stored)), row.reformatted) << row.stored;
    }
    // The scenario folder is left out of the record; other paths keep theirs.
    const ReadLines::Record record = ReadLines::parse("p.json:1 /other/q.json:2");
    EXPECT_EQ(record.count("json/Scenario/p.json"), 1u);
    EXPECT_EQ(record.count("other/q.json"), 1u);

    for (int step = 0; step < 100; ++step) ReadLines::markRead("json/Scenario/long.json", step);
    EXPECT_EQ(savedString("read_lines"), "long.json:0-99");
}

// ---- the text speed ----

TEST_F(StoryControls, TheTextSpeedScalesTheTalkSpeeds) {
    struct Case {
        StoryOptions::TextSpeed speed;
        double seconds;  // when a line of 10 at 0.1 s a character is whole
    };
    const Case cases[] = {
        {StoryOptions::TextSpeed::Slower, 2.0},
        {StoryOptions::TextSpeed::AsWritten, 1.0},
        {StoryOptions::TextSpeed::Faster, 0.5},
        {StoryOptions::TextSpeed::Instant, 0.0},
    };
    const std::string path = writeScenario(
        "speed.json", R"({"model_id": 47, "talk_speed": 0.1, "flow": [{"text": "abcdefghij"}]})");
    for (const Case& row : cases) {
        StoryOptions::setTextSpeed(row.speed);
        play(path);
        if (row.seconds > 0) {
            harness.stepSeconds(row.seconds - 0.05);
            EXPECT_NE(shownText(), "abcdefghij") << row.seconds;
        }
        harness.stepSeconds(0.1);
        EXPECT_EQ(shownText(), "abcdefghij") << row.seconds;
    }
}

TEST_F(StoryControls, StorySettingsAreMembersOfTheOptionEntryBesideTheSwitches) {
    store().setStringForKey("System_Save_option_setting", R"({"bgm_onoff":false,"text_speed":"warp"})");
    EXPECT_EQ(StoryOptions::textSpeed(), StoryOptions::TextSpeed::AsWritten);
    EXPECT_EQ(StoryOptions::autoSpeed(), StoryOptions::AutoSpeed::Normal);
    StoryOptions::setAutoSpeed(StoryOptions::AutoSpeed::Fast);
    EXPECT_EQ(savedString("option_setting"),
              R"({"auto_speed":"fast","bgm_onoff":false,"text_speed":"warp"})");
}

}  // namespace
