// How a scenario file plays: the order inside a step, continuations, labels,
// delays, switches, and what broken files do.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "scenario/NameInputScene.h"
#include "tests/scenario/ScenarioFixture.h"

namespace {

// Plays small scenario files and follows how the interpreter moves through them. A step is
// applied, then a tap or a countdown leads to the next step, to a label or to another file; the
// tests read the step index, jump target, countdown and active state beside the text on screen.
// Most go through play(), which shows the file in a story scene. Two use a ScriptManager directly,
// where init() loads the file and update() counts nothing until the owner calls setActive(true).
class ScriptFlow : public ScenarioFixture {};

TEST_F(ScriptFlow, OneStepAppliesSettingsSoundTextCommandContinuationAndSwitchInThatOrder) {
    // The command sets the flag the switch reads (command before switch); the
    // text shows the box the command then hides (text before command); the
    // new box of the setting is the one that shows the line (settings first);
    // the case's own continuation replaces the step's (switch last).
    const std::string path = writeScenario("order.json", R"({"model_id": 3, "flow": [
        {"bgm": "res/Sound/Scenario/BGM/ending", "dialog_sprite": "res/Scenario/GUI/DialogNight.png",
         "se": "res/Sound/Scenario/SE/pop", "text": "line",
         "command": [{"action": "set_flag", "target": "order_flag", "value": 2},
                     {"action": "hide", "target": "nameplate_sprite"}],
         "step": {"target": "nowhere"},
         "switch": {"target": "order_flag", "case": [{"value": 2, "text": "case line", "step": {"delay": 5}}]}}]})");
    // Emptied first so that the positions searched below come from this file's calls alone.
    audio->clear();
    ScriptManager* manager = play(path);
    ASSERT_NE(manager, nullptr);
    const std::string trace = audio->trace();
    const size_t music = trace.find("playBackgroundMusic(");
    const size_t effect = trace.find("playEffect(");
    ASSERT_NE(music, std::string::npos) << trace;
    ASSERT_NE(effect, std::string::npos) << trace;
    // Both are positions in one text of calls in order, so the smaller one was called first.
    EXPECT_LT(music, effect) << trace;
    EXPECT_EQ(shownText(), "case line");
    EXPECT_EQ(savedInt("order_flag"), 2);
    // The case has a delay and no target. All three values come from it: no wait for a tap, the
    // outer target "nowhere" dropped and the full 5 s still to count.
    EXPECT_FALSE(manager->isWaitingForTap());
    EXPECT_EQ(manager->getJumpTarget(), "");
    EXPECT_FLOAT_EQ(manager->getDelayCountDown(), 5);
}

TEST_F(ScriptFlow, TapsWalkTheStepsAndTheLastStepWithoutTargetStays) {
    const std::string path = writeScenario("walk.json", R"({"model_id": 4, "flow": [
        {"text": "one"}, 7, {"text": "three"}]})");
    ScriptManager* manager = play(path);
    EXPECT_EQ(shownText(), "one");
    tapScreen();
    // A number plays as an empty step: the box goes and the next tap goes on.
    EXPECT_EQ(manager->getCurrentIndex(), 1);
    EXPECT_FALSE(dialogShown());
    tapScreen();
    EXPECT_EQ(shownText(), "three");
    EXPECT_TRUE(dialogShown());
    // Taps beyond the last step change nothing: there is no wrap to the start and no new
    // interpreter.
    tapScreen();
    tapScreen();
    EXPECT_EQ(manager->getCurrentIndex(), 2);
    EXPECT_EQ(script(), manager);
}

TEST_F(ScriptFlow, LabelsJumpToTheFirstStepCarryingThemAndUnknownLabelsStayActive) {
    const std::string path = writeScenario("labels.json", R"({"model_id": 5, "flow": [
        {"text": "start", "step": {"target": "end"}},
        {"flow_name": "end", "text": "first end", "step": {"target": "missing"}},
        {"flow_name": "end", "text": "second end"}]})");
    ScriptManager* manager = play(path);
    tapScreen();
    EXPECT_EQ(shownText(), "first end");
    EXPECT_EQ(manager->getCurrentIndex(), 1);
    // A label that is not found leaves the script on its step and active, so each further tap just
    // tries again.
    for (int tap = 0; tap < 3; ++tap) {
        tapScreen();
        EXPECT_EQ(manager->getCurrentIndex(), 1);
        EXPECT_TRUE(manager->isActive());
    }
}

TEST_F(ScriptFlow, ADelayOfZeroAdvancesOnTheNextFrameAndTapsDuringADelayDoNothing) {
    const std::string path = writeScenario("delays.json", R"({"model_id": 6, "flow": [
        {"text": "wait", "step": {"delay": 1}},
        {"text": "zero", "step": {"delay": 0}},
        {"text": "after"}]})");
    ScriptManager* manager = play(path);
    // Falls into the one-second delay and must neither skip it nor move to the next step.
    tapScreen();
    EXPECT_EQ(manager->getCurrentIndex(), 0);
    int frames = 0;
    // Stops at 120 frames, twice what is expected, so a countdown that never ends fails the checks
    // below instead of hanging.
    while (manager->getCurrentIndex() == 0 && frames < 120) {
        harness.stepFrames(1);
        ++frames;
    }
    // The tap took two frames; the countdown reaches 0 after a second and
    // the step goes on the frame after.
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(manager->getCurrentIndex(), 1);
    // One frame is enough for the delay of 0, but it does take that frame: the loop above still
    // saw index 1.
    harness.stepFrames(1);
    EXPECT_EQ(manager->getCurrentIndex(), 2);
}

TEST_F(ScriptFlow, ADelayInTheFirstStepCountsOnlyOnceTheOwnerSetsTheScriptGoing) {
    const std::string path = writeScenario("first_delay.json", R"({"model_id": 6, "flow": [
        {"step": {"delay": 0}}, {"text": "next"}]})");
    // Used without a scene, so nothing but this test sets it active or updates it.
    ScriptManager manager;
    ASSERT_TRUE(manager.init(path));
    // Two seconds pass for a script that is not active yet, and even a delay of 0 does not run
    // out.
    manager.update(1);
    manager.update(1);
    EXPECT_EQ(manager.getCurrentIndex(), 0);
    manager.setActive(true);
    manager.update(0.016f);
    EXPECT_EQ(manager.getCurrentIndex(), 1);
}

TEST_F(ScriptFlow, SwitchesMatchTheStoredFlagAndACaseWithoutStepWaitsForTheNextStep) {
    // A flag that was never stored reads as 0, and a case without "value" stands for 0, so the
    // second case is taken.
    const std::string path = writeScenario("switch.json", R"({"model_id": 8, "flow": [
        {"text": "outer", "step": {"target": "elsewhere"},
         "switch": {"target": "never_set", "case": [{"value": 1, "text": "one"}, {"text": "zero"}]}},
        {"text": "next in order"},
        {"flow_name": "elsewhere", "text": "elsewhere"}]})");
    ScriptManager* manager = play(path);
    EXPECT_EQ(shownText(), "zero");
    // The case has no "step", and that replaces the outer one too: the jump to "elsewhere" is
    // gone, and a tap leads to the next step in order.
    EXPECT_TRUE(manager->isWaitingForTap());
    tapScreen();
    EXPECT_EQ(shownText(), "next in order");
}

TEST_F(ScriptFlow, ACaseWithoutTextHidesTheBoxTheOuterStepShowed) {
    store().setIntegerForKey("System_Save_route", 2);
    const std::string path = writeScenario("case_hides.json", R"({"model_id": 8, "flow": [
        {"text": "outer", "switch": {"target": "route", "case": [{"value": 2}]}}]})");
    play(path);
    // A case is applied like a step of its own. It does not inherit the outer text, so having none
    // hides the box again.
    EXPECT_FALSE(dialogShown());
}

TEST_F(ScriptFlow, OnlyTargetsLongerThanFiveCharactersEndingInJsonAreFiles) {
    // "a.json" hands over (to a story scene showing a missing file); ".json"
    // alone is a label.
    const std::string path = writeScenario("six.json", R"({"model_id": 9, "flow": [
        {"text": "go", "step": {"target": ".json"}},
        {"flow_name": ".json", "text": "label reached", "step": {"target": "a.json"}}]})");
    ScriptManager* manager = play(path);
    // ".json" has exactly five characters, one too few for a file, so it is looked up among the
    // flow_name labels.
    tapScreen();
    EXPECT_EQ(shownText(), "label reached");
    tapScreen();
    // Neither a scenario nor a stage path: nothing happens, and the script
    // has handed over for good.
    EXPECT_EQ(script(), manager);
    // This tells a hand-over from an unknown label, after which the script stays active.
    EXPECT_FALSE(manager->isActive());
}

TEST_F(ScriptFlow, SettingsApplyFromTheTopLevelAndColoursWrapModulo256) {
    const std::string path =
        writeScenario("settings.json", R"({"model_id": 10, "bg_color": [256, 257, 510, 300],
        "bg_sprite": "res/Scenario/BG/sky.jpeg",
        "dialog_rect": [20, 30, 400, 200], "nameplate_rect": [1, 2, 3, 4],
        "flow": [{"text": "x", "name": "n", "bg_sprite": "res/Scenario/BG/sky.jpeg"}]})");
    ScriptManager* manager = play(path);
    engine::LayerColor* root = manager->getRootLayer();
    // 256 wraps to 0, 257 to 1 and 510 to 254. The fourth number is the opacity: 300 - 256 = 44.
    EXPECT_EQ(root->getColor(), engine::Color3B(0, 1, 254));
    EXPECT_EQ(root->getOpacity(), 44);
    ASSERT_NE(manager->getBackground(), nullptr);
    EXPECT_EQ(manager->getBackground()->getPosition(), engine::Vec2(375, root->getContentSize().height / 2));
    // The second "bg_sprite" changed the picture of the same sprite.
    int backgrounds = 0;
    // Counts sprites directly under the root. A second node made for the step's "bg_sprite" would
    // give 2.
    for (engine::Node* child : root->getChildren())
        backgrounds += dynamic_cast<engine::Sprite*>(child) != nullptr;
    EXPECT_EQ(backgrounds, 1);
    // A rect lists x, y, width and height: 20 and 30 place the box, 400 and 200 size it.
    EXPECT_EQ(manager->getDialogBox()->getPosition(), engine::Vec2(20, 30));
    EXPECT_EQ(manager->getDialogBox()->getContentSize(), engine::Size(400, 200));
    EXPECT_EQ(manager->getNamePlate()->getPosition(), engine::Vec2(1, 2));
}

// Broken files never crash and never hang the frame loop; each falls back
// as the format says.
TEST_F(ScriptFlow, BrokenScenarioFilesFallBackWithoutCrashingOrHanging) {
    // Two files that hand over to each other with no delay and no tap. They are written before the
    // table runs, because its last row enters the loop through loop_a.json.
    writeScenario(
        "loop_a.json",
        R"({"model_id": 30, "flow": [{"step": {"target": "json/Scenario/loop_b.json", "delay": 0}}]})");
    writeScenario(
        "loop_b.json",
        R"({"model_id": 31, "flow": [{"step": {"target": "json/Scenario/loop_a.json", "delay": 0}}]})");
    struct Case {
        const char* name;
        const char* text;
        // What init() has to return. Loading needs an object with a model_id and a "flow" array;
        // wrong types or values further down are accepted and dealt with while playing.
        bool loads;
    };
    const Case cases[] = {
        {"not JSON", "{\"model_id\": 1, \"flow\": [", false},
        {"no model id", R"({"flow": []})", false},
        {"flow is an object", R"({"model_id": 1, "flow": {}})", false},
        {"top level is an array", R"([1, 2])", false},
        {"steps of the wrong type", R"({"model_id": 1, "flow": [1, "two", null, [3], {"text": 4, "command": 5,
            "step": "x", "switch": [1], "se": 2, "face": 3, "name": 4, "bgm": 5, "bg_color": "red",
            "dialog_rect": {"x": 1}, "talk_speed": "fast"}]})",
         true},
        {"huge and negative times", R"({"model_id": 1, "flow": [{}, {"step": {"delay": -5}, "command": [
            {"action": "shine", "time": 1e30}, {"action": "shine", "time": -1}, {"action": "screen_shake", "time": 1e30},
            {"action": "blind_vertical", "target": "black_screen", "time": -1e30, "delay": 1e30}]}]})",
         true},
        {"unknown commands", R"({"model_id": 1, "flow": [{"command": [{"action": "explode"}, {}, 3,
            {"action": "move_sprite", "target": "ghost"}, {"action": "blind_vertical", "target": "ghost"}]}]})",
         true},
        {"missing pictures and sounds",
         R"({"model_id": 1, "bg_sprite": "res/none.png", "dialog_sprite": "res/none.png",
            "nameplate_sprite": "res/none.png", "bgm": "res/none", "flow": [{"text": "t", "name": "n", "face": "res/none.png",
            "se": "res/none", "dialog_rect": [1, 2, 3, 4], "dialog_text_rect": [1, 2, 3, 4],
            "command": {"action": "add_sprite", "target": "s", "file_path": "res/none.png"}}]})",
         true},
        {"a label that does not exist",
         R"({"model_id": 1, "flow": [{"step": {"target": "nowhere", "delay": 0}}]})", true},
        {"a hand-over to a missing file",
         R"({"model_id": 1, "flow": [{"step": {"target": "json/Scenario/none.json", "delay": 0}}]})", true},
        {"a hand-over to a missing stage",
         R"({"model_id": 1, "flow": [{"step": {"target": "json/Stage/none.json", "delay": 0}}]})", true},
        {"a loop of hand-overs without a tap",
         R"({"model_id": 1, "flow": [{"step": {"target": "json/Scenario/loop_a.json", "delay": 0}}]})", true},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        const std::string path = writeScenario("broken.json", broken.text);
        // The file is tried twice: first on a bare interpreter for the verdict of init(), then
        // below in a story scene with taps and frames.
        ScriptManager manager;
        EXPECT_EQ(manager.init(path), broken.loads);
        if (!broken.loads) {
            // A rejected file leaves no root layer, so whoever owns the interpreter has to expect
            // null.
            EXPECT_EQ(manager.getRootLayer(), nullptr);
        }
        harness.run(StoryScene::createScene(path, false));
        ASSERT_NE(story(), nullptr);
        for (int tap = 0; tap < 3; ++tap) tapScreen();
        // About 30 frames, in which the steps with zero delay run and the looping files keep
        // handing over. Getting past this line is the check.
        harness.stepSeconds(0.5);
    }
}

TEST_F(ScriptFlow, ARejectedFileLeavesTheWhiteScreenButIsStillTheResumePoint) {
    // The "flow" is a valid array; the model_id being text and not a number is what gets the file
    // rejected.
    const std::string path = writeScenario("rejected.json", R"({"model_id": "one", "flow": []})");
    play(path);
    ASSERT_NE(story(), nullptr);
    EXPECT_TRUE(story()->getChildren().empty());
    // The id stays at -1 when no file was accepted.
    EXPECT_EQ(story()->getScript()->getModelId(), -1);
    // The path is saved although nothing of the file could be shown, so saving does not depend on
    // a successful load.
    EXPECT_EQ(savedString("now_json"), path);
}

}  // namespace
