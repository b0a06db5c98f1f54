// Dialogue lines: markers, default names, faces, the name plate and the
// typed reveal.
#include <gtest/gtest.h>

#include "common/LocalizedString.h"
#include "engine/scene/Sprite.h"
#include "scenario/Utf8Text.h"
#include "tests/scenario/ScenarioFixture.h"
#include "tests/support/RenderHarness.h"

namespace {

// Each test builds a scenario from a few JSON steps, plays it and reads back what the player would
// see.
class ScriptText : public ScenarioFixture {
protected:
    // `flow` is the list of steps without its brackets. `top` lands between "model_id" and "flow",
    // so it must be empty or end with its own comma.
    ScriptManager* playLines(const std::string& flow, const std::string& top = "") {
        return play(writeScenario("text.json", R"({"model_id": 40, )" + top + R"("flow": [)" + flow + "]}"));
    }
    // The plate is checked before the label, so a hidden plate reads "<hidden>" even if its label
    // still holds an old name.
    std::string nameShown() const {
        engine::Label* label = script()->getNameLabel();
        engine::Node* plate = script()->getNamePlate();
        if (!plate || !plate->isVisible()) return "<hidden>";
        return label ? label->getString() : "<no label>";
    }
};

TEST_F(ScriptText, MarkersAreReplacedLeftToRight) {
    store().setStringForKey("System_Save_PLAYER_FAMILY_NAME", "山田");
    store().setStringForKey("System_Save_PLAYER_NAME", "花子");
    struct Case {
        const char* text;
        const char* shown;
    };
    // An unknown key is shown as its own name, an opening mark without a close stays as typed, and
    // a closing mark that comes before the opening one is plain text, so the search for a close
    // has to start after the open.
    const Case cases[] = {
        {"plain line", "plain line"},
        {"/$ PLAYER_FAMILY_NAME $/ /$ PLAYER_NAME $/", "山田 花子"},
        {"「/$ PLAYER_NAME $/ちゃん」", "「花子ちゃん」"},
        {"/$ UNKNOWN_KEY $/!", "UNKNOWN_KEY!"},
        {"open /$ without close", "open /$ without close"},
        {" $/ close before /$ PLAYER_NAME $/", " $/ close before 花子"},
    };
    // The one-line flow only supplies a manager; the cases call its text function directly.
    ScriptManager* manager = playLines(R"({"text": "x"})");
    for (const Case& row : cases) {
        EXPECT_EQ(manager->textInterprete(row.text), row.shown) << row.text;
    }
}

TEST_F(ScriptText, AFreshGameStoresBothDefaultNamesOnFirstUse) {
    // The line mentions only the given name, yet the family name and the flag must be stored as
    // well.
    playLines(R"({"text": "/$ PLAYER_NAME $/"})");
    EXPECT_EQ(shownText(), localizedString("DEFAULT_NAME", ""));
    EXPECT_EQ(savedString("PLAYER_NAME"), localizedString("DEFAULT_NAME", ""));
    EXPECT_EQ(savedString("PLAYER_FAMILY_NAME"), localizedString("DEFAULT_FAMILY_NAME", ""));
    EXPECT_EQ(savedInt("flag_default_name"), 1);
}

TEST_F(ScriptText, FacesPersistMoveTheTextAndAnEmptyFaceGivesTheWholeArea) {
    ScriptManager* manager = playLines(R"({"text": "start face"},
        {"text": "no face", "face": ""},
        {"text": "marked face", "face": "res/Scenario/Face/hero_/$ FACE $/.png"},
        {"text": "kept"},
        {"text": "missing", "face": "res/none.png"})");
    struct Expected {
        bool face;
        float x;
        float width;
    };
    store().setStringForKey("System_Save_FACE", "01_sad");
    const Expected steps[] = {
        {true, 30 + 197, 670 - 197}, {false, 30, 670}, {true, 227, 473}, {true, 227, 473}, {false, 30, 670}};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(manager->getFace() != nullptr, steps[step].face);
        EXPECT_FLOAT_EQ(manager->getTextLabel()->getPositionX(), steps[step].x);
        EXPECT_FLOAT_EQ(manager->getTextLabel()->getDimensions().width, steps[step].width);
        EXPECT_FLOAT_EQ(manager->getTextLabel()->getMaxLineWidth(), steps[step].width);
        tapScreen();
    }
}

TEST_F(ScriptText, TheNamePlateFollowsNameRules) {
    store().setStringForKey("System_Save_PLAYER_NAME", "花子");
    playLines(R"({"text": "a", "name": "/$ PLAYER_NAME $/"}, {"text": "b"}, {"text": "c", "name": ""},
                 {"text": "d", "name": "Mina"}, {"name": "ignored"}, {"text": "f"})");
    // One entry per step. A step without a name keeps the last one, an empty name hides the plate,
    // and a step with a name but no text hides it too; "f" then stays hidden instead of bringing
    // Mina back.
    const char* shown[] = {"花子", "花子", "<hidden>", "Mina", "<hidden>", "<hidden>"};
    for (const char* name : shown) {
        EXPECT_EQ(nameShown(), name);
        tapScreen();
    }
}

TEST_F(ScriptText, ANewNamePlateStartsWithoutALabel) {
    ScriptManager* manager = playLines(R"({"text": "a", "name": "One"},
        {"text": "b", "nameplate_sprite": "res/Scenario/GUI/NamePlateNight.png"}, {"text": "c", "name": "Two"})");
    tapScreen();
    // The step that swaps the plate gives no name, and "One" is not carried over: the new plate
    // stays hidden and has no label until "Two" arrives.
    EXPECT_EQ(manager->getNameLabel(), nullptr);
    EXPECT_FALSE(manager->getNamePlate()->isVisible());
    tapScreen();
    EXPECT_EQ(nameShown(), "Two");
    EXPECT_EQ(manager->getNameLabel()->getPosition(), engine::Vec2(110, 259));
}

// The shipped plates drew their bar near the frame's bottom, over the face,
// while the name stood on the bare dialog box above it.
TEST_F(ScriptText, TheNameStandsOnThePlatesBar) {
    testing_support::RenderHarness render(harness);
    for (const char* plate :
         {"res/Scenario/GUI/DefaultNamePlate.png", "res/Scenario/GUI/NamePlateNight.png"}) {
        ScriptManager* manager = playLines(
            std::string(R"({"text": "a", "name": "Mina", "nameplate_sprite": ")") + plate + R"("})");
        ASSERT_NE(manager->getNameLabel(), nullptr) << plate;
        harness.stepFrames(2);
        render.draw();
        engine::Label* label = manager->getNameLabel();
        const engine::Size size = label->getContentSize();
        const engine::Vec2 before = label->convertToWorldSpace({-8, size.height / 2});
        const engine::Vec2 after = label->convertToWorldSpace({size.width + 8, size.height / 2});
        const engine::Vec2 bareBox{before.x + 500,
                                   before.y};  // the same row, far to the right, on the box alone
        EXPECT_EQ(render.pixelAt(before), render.pixelAt(after))
            << plate << ": the bar runs under the whole name";
        EXPECT_NE(render.pixelAt(before), render.pixelAt(bareBox))
            << plate << ": the name stands on the box, not a bar";
    }
}

TEST_F(ScriptText, ATypedLineShowsOneWholeCharacterPerSpeedOfFrameTime) {
    // Three Japanese characters, nine bytes, at 0.1 s a character: the label
    // keeps the previous line until the first frame, then grows by whole
    // characters.
    ScriptManager* manager = playLines(R"({"text": "前の行"}, {"text": "あいう", "talk_speed": 0.1})");
    tapScreen();
    struct Sample {
        float clock;
        const char* shown;
    };
    // The tap's own frame already moved the clock by one frame.
    const Sample samples[] = {{0.05f, ""}, {0.1f, "あ"}, {0.2f, "あい"}, {0.3f, "あいう"}, {0.5f, "あいう"}};
    // A second manager outside the running scene, updated by hand so that the test sets the exact
    // time of each sample.
    ScriptManager fresh;
    ASSERT_TRUE(fresh.init(writeScenario("typed.json", R"({"model_id": 41, "flow": [
        {"text": "前の行"}, {"text": "あいう", "talk_speed": 0.1}]})")));
    fresh.setActive(true);
    EXPECT_EQ(fresh.getTextLabel()->getString(), "前の行");
    // Stepping alone must not touch the label; the old line stays until the first update.
    fresh.stepNext();
    EXPECT_EQ(fresh.getTextLabel()->getString(), "前の行");
    float clock = 0;
    for (const Sample& sample : samples) {
        // Passes only the time since the last sample, and lands 1 ms past each mark so that float
        // rounding cannot leave a character short: 0.051 s first, then 0.050 s more to reach 0.101
        // s, where one character is due.
        fresh.update(sample.clock - clock + 0.001f);
        clock = sample.clock + 0.001f;
        EXPECT_EQ(fresh.getTextLabel()->getString(), sample.shown) << "at " << sample.clock;
    }
    EXPECT_FALSE(fresh.isTyping());
    // Through the running scene: a tap mid-line completes it, the next one
    // goes on.
    EXPECT_TRUE(manager->isTyping());
    tapScreen();
    EXPECT_EQ(shownText(), "あいう");
    // Still on the second step: the tap finished the line and did not leave it.
    EXPECT_EQ(manager->getCurrentIndex(), 1);
}

TEST_F(ScriptText, TheFileTalkSpeedIsTheDefaultAndAStepOverridesIt) {
    ScriptManager* manager =
        playLines(R"({"text": "slow"}, {"text": "instant", "talk_speed": 0})", R"("talk_speed": 0.5, )");
    EXPECT_FLOAT_EQ(manager->getTalkSpeed(), 0.5f);
    EXPECT_TRUE(manager->isTyping());
    harness.stepSeconds(3);
    EXPECT_EQ(shownText(), "slow");
    tapScreen();
    EXPECT_EQ(shownText(), "instant");
}

TEST(Utf8Text, CountsAndCutsWholeCharactersAndRefusesBrokenText) {
    EXPECT_EQ(Utf8Text::characterCount("あいう"), 3u);
    EXPECT_EQ(Utf8Text::prefix("aあb", 2), "aあ");
    EXPECT_EQ(Utf8Text::prefix("ab", 5), "ab");
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {{"", true},
                          {"abc", true},
                          {"星野", true},
                          {"\xF0\x9F\x98\x80", true},
                          {"\xE3\x81", false},
                          {"\xFF", false},
                          {"\x80", false},
                          {"\xC0\xAF", false},
                          {"\xED\xA0\x80", false},
                          {"\xF4\x90\x80\x80", false}};
    for (const Case& row : cases) EXPECT_EQ(Utf8Text::isValid(row.text), row.valid) << row.text;
    // A broken byte counts as a character of its own and is never read past.
    EXPECT_EQ(Utf8Text::characterCount("a\xE3\x81"), 3u);
}

}  // namespace
