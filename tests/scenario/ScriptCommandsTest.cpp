// The commands of a step: one table of timed commands traced through the
// frame loop, and the rules of the others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/scene/NodeGrid.h"
#include "engine/scene/Sprite.h"
#include "tests/scenario/ScenarioFixture.h"

namespace {

// Plays commands from small scenario files and samples what they do to nodes and saved flags while
// the harness steps frames. playOnSprite writes a one-step file that first adds a sprite "s" and
// then carries the commands under test, so they start from a known position, scale and opacity.
// Follow-up commands are handed straight to interpreteCommand on the running script. Tests with
// several steps or built-in objects write their own files. Objects are looked up again after each
// command, because a command may have removed or replaced them.
class ScriptCommands : public ScenarioFixture {
protected:
    // Plays a one-step file whose command runs on a sprite "s" added at
    // (100, 100), returns the interpreter.
    ScriptManager* playOnSprite(const std::string& command) {
        // The command is pasted into a JSON array behind add_sprite, so it may be several objects
        // with commas between them but must not end in a comma. The file is overwritten by each
        // call.
        const std::string path =
            writeScenario("command.json", R"({"model_id": 20, "flow": [{"text": "x", "command": [
            {"action": "add_sprite", "target": "s", "file_path": "res/Scenario/Sprite/mirror.png", "pos": [100, 100]},
            )" + command + "]}]}");
        return play(path);
    }
    // Asked for by name on every call and not kept: the result is null once the sprite is removed,
    // and a different node once it is added again.
    engine::Node* sprite() const { return script()->findObject("s"); }
};

// What a node shows, compactly: position, scale, opacity and visibility.
std::string describe(const engine::Node* node) {
    if (!node) return "gone";
    char text[128];
    std::snprintf(text, sizeof text, "pos(%.1f,%.1f) scale(%.2f,%.2f) a%d%s", node->getPositionX(),
                  node->getPositionY(), node->getScaleX(), node->getScaleY(), int(node->getOpacity()),
                  node->isVisible() ? "" : " hidden");
    return text;
}

TEST_F(ScriptCommands, TimedCommandsTraceWithTheirDefaultsAndEasing) {
    // Sampled at 0.5 s and 2 s after the step (the harness steps whole
    // frames, so the clocks are rounded to the nearest frame).
    struct Case {
        const char* command;
        // Halfway through the default time of one second: a move from 100 to 300 stands at 200.
        // Without "pos" the goal is (1, 1), which gives 50.5 here. A fade has reached 127.5, cut
        // to 127. The delayed row has not moved, as its 0.6 s are not over.
        const char* atHalf;
        // By 2 s every row has finished. The row with "time": 2 ends just then, and the delayed
        // one, whose "time" is no number and falls back to one second, ended at 1.6 s.
        const char* atEnd;
    };
    // The easing value is an exponent on the elapsed fraction t. At t = 0.5, ease_in 2 gives 0.25
    // (x = 150), ease_in 3 gives 0.125 (x = 125) and ease_out 2 gives the square root, 0.707 (x =
    // 241.4). When several are given, ease_inout wins over ease_in, and ease_in over ease_out: in
    // the two-second row t is 0.25, and (2t)^2 / 2 = 0.125 gives 125, where ease_in 3 would give
    // about 103.
    const Case cases[] = {
        {R"({"action": "move_sprite", "target": "s", "pos": [300, 100]})",
         "pos(200.0,100.0) scale(1.00,1.00) a255", "pos(300.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "move_sprite", "target": "s"})", "pos(50.5,50.5) scale(1.00,1.00) a255",
         "pos(1.0,1.0) scale(1.00,1.00) a255"},
        {R"({"action": "move_sprite", "target": "s", "pos": [300, 100], "ease_in": 2})",
         "pos(150.0,100.0) scale(1.00,1.00) a255", "pos(300.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "move_sprite", "target": "s", "pos": [300, 100], "ease_out": 2, "ease_in": 3, "ease_inout": 2,
             "time": 2})",
         "pos(125.0,100.0) scale(1.00,1.00) a255", "pos(300.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "move_sprite", "target": "s", "pos": [300, 100], "ease_out": 2, "ease_in": 3})",
         "pos(125.0,100.0) scale(1.00,1.00) a255", "pos(300.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "move_sprite", "target": "s", "pos": [300, 100], "ease_out": 2})",
         "pos(241.4,100.0) scale(1.00,1.00) a255", "pos(300.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "move_sprite", "target": "s", "pos": [300, 100], "delay": 0.6, "time": "slow"})",
         "pos(100.0,100.0) scale(1.00,1.00) a255", "pos(300.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "scale_sprite", "target": "s", "scale": [3, 5]})",
         "pos(100.0,100.0) scale(2.00,3.00) a255", "pos(100.0,100.0) scale(3.00,5.00) a255"},
        {R"({"action": "fade_out", "target": "s", "time": 1})", "pos(100.0,100.0) scale(1.00,1.00) a127",
         "pos(100.0,100.0) scale(1.00,1.00) a0"},
        {R"({"action": "hide", "target": "s"}, {"action": "fade_in", "target": "s", "time": 1})",
         "pos(100.0,100.0) scale(1.00,1.00) a127", "pos(100.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "hide", "target": "s"})", "pos(100.0,100.0) scale(1.00,1.00) a255 hidden",
         "pos(100.0,100.0) scale(1.00,1.00) a255 hidden"},
        {R"({"action": "hide", "target": "s"}, {"action": "show", "target": "s"})",
         "pos(100.0,100.0) scale(1.00,1.00) a255", "pos(100.0,100.0) scale(1.00,1.00) a255"},
        {R"({"action": "remove_sprite", "target": "s"})", "gone", "gone"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.command);
        // Playing the file afresh puts the sprite back to (100, 100), scale 1 and full opacity, so
        // no row sees what the one before did.
        playOnSprite(row.command);
        harness.stepSeconds(0.5);
        EXPECT_EQ(describe(sprite()), row.atHalf);
        harness.stepSeconds(1.5);
        EXPECT_EQ(describe(sprite()), row.atEnd);
    }
}

TEST_F(ScriptCommands, ScaleWithoutScaleReturnsToOneAndFadesStartOverFromTheirEnds) {
    playOnSprite(R"({"action": "scale_sprite", "target": "s", "scale": [2, 2], "time": 0.1})");
    // Twice the command's time, so it is over before the next one starts on the same sprite.
    harness.stepSeconds(0.2);
    script()->interpreteCommand(
        engine::Json::parse(R"({"action": "scale_sprite", "target": "s", "time": 0.1})"));
    harness.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(sprite()->getScaleX(), 1);
    script()->interpreteCommand(engine::Json::parse(R"({"action": "fade_out", "target": "s", "time": 0.1})"));
    harness.stepSeconds(0.2);
    // fade_out changes the opacity alone. The node stays visible at opacity 0, unlike after hide.
    EXPECT_TRUE(sprite()->isVisible());
    EXPECT_EQ(sprite()->getOpacity(), 0);
    script()->interpreteCommand(engine::Json::parse(R"({"action": "fade_in", "target": "s", "time": 1})"));
    // Read before any frame is stepped: fade_in starts at 0 the moment it is interpreted.
    EXPECT_EQ(sprite()->getOpacity(), 0);
}

TEST_F(ScriptCommands, AddSpriteTwiceReplacesTheFirstAndCentresWithoutPos) {
    playOnSprite(
        R"({"action": "add_sprite", "target": "s", "file_path": "res/Scenario/Sprite/mirror.png", "scale": [2, 3]})");
    int named = 0;
    // Counts the children by name, because findObject returns one node and would not show a second
    // "s" left behind.
    for (engine::Node* child : script()->getRootLayer()->getChildren()) named += child->getName() == "s";
    EXPECT_EQ(named, 1);
    const engine::Size size = script()->getRootLayer()->getContentSize();
    // The first "s" stood at (100, 100), so the centre also shows that the sprite found is the new
    // one.
    EXPECT_EQ(sprite()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(sprite()->getScaleX(), 2);
    EXPECT_EQ(sprite()->getScaleY(), 3);
    // In front of the background, behind the dialog box.
    EXPECT_EQ(sprite()->getLocalZOrder(), 0);
}

TEST_F(ScriptCommands, AddSpriteWithAMissingImageStillRemovesTheOldOne) {
    playOnSprite(R"({"action": "add_sprite", "target": "s", "file_path": "res/none.png"})");
    // The old sprite goes even though no new one can take its place; a script cannot count on the
    // earlier picture staying.
    EXPECT_EQ(sprite(), nullptr);
}

// What broke: nothing kept the interpreter from touching a built-in object a
// command had removed or replaced (checked under the sanitizers).
TEST_F(ScriptCommands, RemovedBuiltInObjectsAreNeverTouchedAgain) {
    // Step "a" removes the box and the plate and puts a sprite in the background's place. Step "b"
    // then uses settings and commands that reach for all three, and the last step asks for a new
    // box.
    const std::string path =
        writeScenario("builtins.json", R"({"model_id": 21, "bg_sprite": "res/Scenario/BG/sky.jpeg",
        "flow": [
        {"text": "a", "name": "n", "command": [{"action": "remove_sprite", "target": "dialog_sprite"},
                                               {"action": "remove_sprite", "target": "nameplate_sprite"},
                                               {"action": "add_sprite", "target": "bg_sprite",
                                                "file_path": "res/Scenario/Sprite/mirror.png"}]},
        {"text": "b", "name": "m", "face": "res/Scenario/Face/hero_01_sad.png", "bg_sprite": "res/Scenario/BG/sky.jpeg",
         "dialog_rect": [1, 1, 1, 1], "nameplate_rect": [1, 1, 1, 1], "dialog_text_rect": [1, 1, 1, 1],
         "command": [{"action": "fade_in", "target": "dialog_sprite"}, {"action": "hide", "target": "nameplate_sprite"}]},
        {"dialog_sprite": "res/Scenario/GUI/DefaultDialog.png", "text": "c"}]})");
    ScriptManager* manager = play(path);
    EXPECT_EQ(manager->getDialogBox(), nullptr);
    // Only the box was removed by name; its text label has to go with it.
    EXPECT_EQ(manager->getTextLabel(), nullptr);
    EXPECT_EQ(manager->getNamePlate(), nullptr);
    EXPECT_EQ(manager->getBackground(), nullptr);
    // The sprite called "bg_sprite" is an ordinary sprite now.
    EXPECT_NE(manager->getRootLayer()->getChildByName("bg_sprite"), nullptr);
    tapScreen();
    // Longer than the default second of the fade_in aimed at the removed box, so any late use of
    // that box would fall within these frames.
    harness.stepSeconds(1.2);
    EXPECT_EQ(manager->getDialogBox(), nullptr);
    // A new background was made for the second "bg_sprite".
    EXPECT_NE(manager->getBackground(), nullptr);
    tapScreen();
    // The "dialog_sprite" setting of the last step makes a new box, and the text is shown in it.
    EXPECT_EQ(shownText(), "c");
}

TEST_F(ScriptCommands, ShineFlashesTimeOverATenthTimesAndGoes) {
    // Commands of the first step run while the scene is being made, before
    // it runs; the shine goes over the scene running then.
    playOnSprite(R"({"action": "show", "target": "s"})");
    script()->interpreteCommand(engine::Json::parse(R"({"action": "shine", "time": 0.35})"));
    engine::Scene* scene = running();
    // Held, to see it go.
    const engine::RefPtr<engine::Node> flash = scene->getChildren().back();
    // The shine is expected as the newest child of the running scene, a colour layer that starts
    // out transparent.
    ASSERT_NE(dynamic_cast<engine::LayerColor*>(flash.get()), nullptr);
    EXPECT_EQ(flash->getOpacity(), 0);
    // Three flashes of 0.1 s: a peak at 0.05, 0.15 and 0.25, then it goes.
    int peaks = 0;
    bool rising = false;
    int last = 0;
    // 24 frames are about 0.4 s, enough for the 0.3 s of flashes and the removal.
    for (int frame = 0; frame < 24; ++frame) {
        harness.stepFrames(1);
        if (flash->getParent() != scene) break;
        const int now = flash->getOpacity();
        // A peak is counted on the first frame that falls after a rise: 0, 80, 250, 170 counts at
        // 170. No frame has to hit full opacity, as the peaks lie between frames.
        if (now < last && rising) ++peaks;
        rising = now > last;
        last = now;
    }
    EXPECT_EQ(peaks, 3);
    EXPECT_EQ(flash->getParent(), nullptr);
}

TEST_F(ScriptCommands, ScreenShakeEndsWithTheStoryLayerAtTheOrigin) {
    playOnSprite(R"({"action": "show", "target": "s"})");
    // Moved off the origin on purpose, to show that the shake ends at (0, 0) and not where the
    // layer stood before.
    story()->setPosition(30, 40);
    script()->interpreteCommand(engine::Json::parse(R"({"action": "screen_shake", "time": 0.4})"));
    harness.stepSeconds(0.2);
    EXPECT_NE(story()->getPosition(), engine::Vec2(30, 40));
    harness.stepSeconds(0.3);
    EXPECT_EQ(story()->getPosition(), engine::Vec2(0, 0));
}

TEST_F(ScriptCommands, BlindVerticalWipesACurtainAndRemovesItself) {
    struct Case {
        const char* command;
        // Whether a curtain appears at all. "black_screen" needs no object of that name, while an
        // unknown target and the built-in dialog box give none.
        bool wipes;
    };
    const Case cases[] = {
        {R"({"action": "blind_vertical", "target": "black_screen", "time": 0.5})", true},
        {R"({"action": "blind_vertical", "target": "s", "time": 0.5, "delay": 0.2})", true},
        {R"({"action": "blind_vertical", "target": "ghost"})", false},
        {R"({"action": "blind_vertical", "target": "dialog_sprite"})", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.command);
        playOnSprite(row.command);
        const auto grids = harness.findAll<engine::NodeGrid>(script()->getRootLayer());
        ASSERT_EQ(grids.size(), row.wipes ? 1u : 0u);
        if (!row.wipes) continue;
        // The sprite target itself is left alone.
        EXPECT_NE(sprite(), nullptr);
        // Past the longest row, 0.2 s of delay plus 0.5 s of wipe.
        harness.stepSeconds(0.8);
        EXPECT_TRUE(harness.findAll<engine::NodeGrid>(script()->getRootLayer()).empty());
    }
}

TEST_F(ScriptCommands, BlindOnBlackScreenActsOnAnObjectOfThatNameWhenThereIsOne) {
    const std::string path = writeScenario("black.json", R"({"model_id": 22, "flow": [{"command": [
        {"action": "add_sprite", "target": "black_screen", "file_path": "res/Scenario/Sprite/mirror.png", "pos": [200, 300]},
        {"action": "blind_vertical", "target": "black_screen"}]}]})");
    ScriptManager* manager = play(path);
    const auto grids = harness.findAll<engine::NodeGrid>(manager->getRootLayer());
    ASSERT_EQ(grids.size(), 1u);
    const engine::Rect box = manager->findObject("black_screen")->getBoundingBox();
    // With a real object called "black_screen" the curtain covers just that object's box, as for
    // any other sprite.
    EXPECT_EQ(grids.front()->getGridRect(), box);
}

TEST_F(ScriptCommands, SetFlagStoresItsValueOrOneAndListsTheName) {
    playOnSprite(
        R"({"action": "set_flag", "target": "met_friend"}, {"action": "set_flag", "target": "route", "value": 3.7},
                    {"action": "set_flag", "target": "bad name"}, {"action": "set_flag", "target": "option_setting"})");
    // A flag without "value" is stored as 1, and 3.7 is cut to 3.
    EXPECT_EQ(savedInt("met_friend"), 1);
    EXPECT_EQ(savedInt("route"), 3);
    // Each name is added with a space in front, hence the leading one. A name with a space in it
    // would read as two entries here; it is refused, and so is "option_setting".
    EXPECT_EQ(savedString("used_flags"), " met_friend route");
    EXPECT_EQ(savedInt("bad name"), 0);
    EXPECT_EQ(savedString("option_setting"), "");
}

// What broke: replaying a route scene from the album wrote its flag into the
// play in progress.
TEST_F(ScriptCommands, SetFlagInAReplayChangesNothingInTheSave) {
    // Differs from the 1 in the file, so a write by the replay would show.
    store().setIntegerForKey("System_Save_route", 2);
    const std::string path = writeScenario("route.json", R"({"model_id": 23, "flow": [
        {"command": {"action": "set_flag", "target": "route", "value": 1}}]})");
    play(path, true);
    EXPECT_EQ(savedInt("route"), 2);
    EXPECT_EQ(savedString("used_flags"), "");
}

TEST_F(ScriptCommands, PauseStopsTapsAndDelaysUntilTheOwnerResumes) {
    const std::string path = writeScenario("pause.json", R"({"model_id": 24, "flow": [
        {"text": "one"}, {"text": "paused", "command": {"action": "pause"}, "step": {"delay": 0.1}}, {"text": "three"}]})");
    ScriptManager* manager = play(path);
    tapScreen();
    EXPECT_FALSE(manager->isActive());
    // Five times the step's delay, and a tap on top: neither may move a paused script.
    harness.stepSeconds(0.5);
    tapScreen();
    EXPECT_EQ(shownText(), "paused");
    manager->setActive(true);
    // The delay was held and not dropped, so after resuming the script goes on by itself without a
    // tap.
    harness.stepSeconds(0.2);
    EXPECT_EQ(shownText(), "three");
}

}  // namespace
