// The keyboard as a desktop player uses it, fed as key events through the
// Director's input queue and played through the real frame loop and touches.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Button.h"
#include "menus/DesktopKeys.h"
#include "menus/StoryAlbumLayer.h"
#include "menus/TopMenuLayer.h"
#include "scenario/BacklogLayer.h"
#include "scenario/NameInputScene.h"
#include "scenario/TitleScene.h"
#include "stage/MainScene.h"
#include "tests/scenario/ScenarioFixture.h"
#include "toolkit/DialogBase.h"
#include "toolkit/ExTextField.h"

namespace {

using engine::EditKey;

// Installs the desktop keys before each test body, with a counter in place of a real fullscreen
// switch. Keys are checked by what they lead to, such as the story's index, an open dialog or a
// quit request, so a key and the tap it stands for are held to the same outcome.
class DesktopKeysTest : public ScenarioFixture {
protected:
    DesktopKeysTest() {
        // The handler captures the fixture and counts into it, so it is good for this test
        // object's lifetime.
        DesktopKeys::install([this] { ++fullscreenToggles; });
    }
    void press(EditKey key, bool alt = false) {
        engine::Director::getInstance()->queueInput(engine::KeyEvent{key, alt});
        // The key is heard in one frame and the tap it makes lands in the next.
        harness.stepFrames(2);
    }
    // Null when no dialog is open, which the tests use as the sign that a key closed one.
    exDialog::DialogBase* dialog() const {
        const auto dialogs = harness.findAll<exDialog::DialogBase>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    TitleScene* title() const {
        const auto titles = harness.findAll<TitleScene>();
        return titles.empty() ? nullptr : titles.front();
    }
    // Opens the top menu over a stage with a real tap on its button.
    TopMenuLayer* openMenu() {
        host->maioReady = true;
        MainScene* scene = runStage(
            writeStage("s.json", R"({"dest_power": 100, "bg_sprite": "res/Stage/BG/bg_share.jpeg"})"));
        harness.stepFrames(1);
        for (engine::Node* child : scene->getChildren()) {
            auto* button = dynamic_cast<engine::Button*>(child);
            // The menu button is picked out by its anchor among the stage's direct children: (1,
            // 0) is a node's bottom right corner.
            if (button && button->getAnchorPoint() == engine::Vec2(1, 0)) tapNode(button);
        }
        const auto menus = harness.findAll<TopMenuLayer>();
        // Anything but exactly one open menu gives null, so the caller has to check before using
        // it.
        return menus.size() == 1 ? menus[0] : nullptr;
    }
    int fullscreenToggles = 0;
};

TEST_F(DesktopKeysTest, SpaceAndReturnAdvanceTheStoryAsATapDoes) {
    const std::string path = writeScenario("keys.json", R"({"model_id": 3, "flow": [
        {"text": "one"}, {"text": "two"}, {"text": "three"},
        {"text": "a fourth line, still appearing", "talk_speed": 0.1}]})");
    ScriptManager* manager = play(path);
    // Gives the line time to appear in full. A key pressed while it is still appearing would
    // complete the line instead of moving on, and the index would stay at 0.
    harness.stepSeconds(2);
    ASSERT_EQ(shownText(), "one");
    press(EditKey::Space);
    EXPECT_EQ(manager->getCurrentIndex(), 1);
    harness.stepSeconds(2);
    press(EditKey::Return);
    EXPECT_EQ(manager->getCurrentIndex(), 2);
    // A line still appearing completes first, as under a tap.
    press(EditKey::Space);
    EXPECT_EQ(manager->getCurrentIndex(), 3);
    ASSERT_TRUE(manager->isTyping());
    // The index is already 3 and the slow line is still typing, so this press fills in the text
    // and leaves the index at 3.
    press(EditKey::Space);
    EXPECT_FALSE(manager->isTyping());
    EXPECT_EQ(manager->getCurrentIndex(), 3);
    EXPECT_EQ(shownText(), "a fourth line, still appearing");
}

TEST_F(DesktopKeysTest, EscapeClosesTheStorysBacklogAndSpaceDoesNotReachTheStoryUnderIt) {
    play(writeScenario("log.json", R"({"model_id": 3, "flow": [{"text": "one"}, {"text": "two"}]})"));
    // PageUp acts in the frame that hears it, so one frame is enough here; press() allows a second
    // one for the tap a key makes.
    engine::Director::getInstance()->queueInput(engine::KeyEvent{EditKey::PageUp});
    harness.stepFrames(1);
    ASSERT_NE(story()->getBacklog(), nullptr);
    press(EditKey::Space);
    // With the backlog open, Space must not get through to the story, which stays on its first
    // line. The same key moves it on to "two" once Escape has closed the backlog.
    EXPECT_EQ(script()->getCurrentIndex(), 0);
    press(EditKey::Escape);
    EXPECT_EQ(story()->getBacklog(), nullptr);
    EXPECT_EQ(shownText(), "one");
    press(EditKey::Space);
    EXPECT_EQ(shownText(), "two");
}

TEST_F(DesktopKeysTest, AKeyDoesNothingWhereATapWouldDoNothing) {
    const std::string path = writeScenario("still.json", R"({"model_id": 3, "flow": [
        {"text": "one"}, {"text": "two"}]})");
    ScriptManager* manager = play(path);
    harness.stepSeconds(2);
    // Inactive, the story hears no tap: nor any key.
    manager->setActive(false);
    // Escape is in the list too, and must neither move the story nor ask the Director to quit.
    for (EditKey key : {EditKey::Space, EditKey::Return, EditKey::Escape}) press(key);
    EXPECT_EQ(manager->getCurrentIndex(), 0);
    EXPECT_FALSE(engine::Director::getInstance()->isQuitRequested());
    // Space and Return mean nothing on the title (no story runs there).
    harness.run(TitleScene::createScene());
    press(EditKey::Space);
    EXPECT_NE(title(), nullptr);
    EXPECT_EQ(story(), nullptr);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(DesktopKeysTest, NoKeyConfirmsTheReset) {
    // Written under the full store key; savedString() below reads the same entry by its short
    // name.
    store().setStringForKey("System_Save_now_json", "json/Scenario/route_pure.json");
    harness.run(TitleScene::createScene());
    // Each round opens the question afresh, presses one key, then Alt+Return. The saved route has
    // to survive both, since the reset may come from a click on the first button alone.
    for (EditKey key : {EditKey::Return, EditKey::Escape, EditKey::Space, EditKey::Backspace, EditKey::F11}) {
        SCOPED_TRACE(int(key));
        tapNode(title()->getResetButton());
        ASSERT_NE(dialog(), nullptr);
        press(key);
        // Alt+Return is the fullscreen switch, so it must not count as an answer to a question
        // still open, as it is after Space.
        press(EditKey::Return, true);
        EXPECT_EQ(savedString("now_json"), "json/Scenario/route_pure.json");
        // Return and Escape press cancel; the rest leave the question up.
        const bool cancels = key == EditKey::Return || key == EditKey::Escape;
        EXPECT_EQ(dialog() == nullptr, cancels);
        // Closes a question the key left up, so the next round starts without a dialog.
        if (dialog()) tapNode(dialog()->secondButton);
    }
    // The click still resets.
    tapNode(title()->getResetButton());
    tapNode(dialog()->firstButton);
    EXPECT_EQ(savedString("now_json"), "");
}

TEST_F(DesktopKeysTest, EscapeOnTheTitleAsksToLeaveAndOnlyYesQuits) {
    harness.run(TitleScene::createScene());
    // Three questions are asked in this test: Return cancels the first, a second Escape cancels
    // the next, and a click on the first button accepts the last. The quit request has to stay
    // unset until that click.
    press(EditKey::Escape);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->message, "ゲームを終了しますか？");
    press(EditKey::Return);
    EXPECT_EQ(dialog(), nullptr);
    press(EditKey::Escape);
    press(EditKey::Escape);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isQuitRequested());
    EXPECT_NE(title(), nullptr);
    press(EditKey::Escape);
    tapNode(dialog()->firstButton);
    EXPECT_TRUE(engine::Director::getInstance()->isQuitRequested());
}

TEST_F(DesktopKeysTest, EscapeClosesTheTopMenuOneScreenAtATime) {
    TopMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The album is opened on top of the menu directly, giving two layers to close: the first
    // Escape takes the album and leaves the menu, the second takes the menu.
    menu->openScreen(StoryAlbumLayer::create());
    harness.stepFrames(1);
    ASSERT_EQ(harness.findAll<StoryAlbumLayer>().size(), 1u);
    press(EditKey::Escape);
    EXPECT_TRUE(harness.findAll<StoryAlbumLayer>().empty());
    EXPECT_EQ(harness.findAll<TopMenuLayer>().size(), 1u);
    press(EditKey::Escape);
    EXPECT_TRUE(harness.findAll<TopMenuLayer>().empty());
    // On the stage itself Escape has nothing to close.
    press(EditKey::Escape);
    EXPECT_NE(MainScene::getRunningMainScene(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isQuitRequested());
}

TEST_F(DesktopKeysTest, F11AndAltReturnSwitchFullscreenAndNothingElse) {
    harness.run(TitleScene::createScene());
    press(EditKey::F11);
    press(EditKey::Return, true);
    EXPECT_EQ(fullscreenToggles, 2);
    // Without Alt, Return is no fullscreen key, so the count stays at the 2 made by F11 and
    // Alt+Return.
    press(EditKey::Return);
    EXPECT_EQ(fullscreenToggles, 2);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(DesktopKeysTest, AFieldWithTheKeyboardTakesReturnAndEscapeFirst) {
    harness.run(NameInputScene::createScene());
    NameInputScene* names = harness.findAll<NameInputScene>().front();
    for (EditKey key : {EditKey::Return, EditKey::Escape}) {
        tapNode(names->getGivenNameField());
        ASSERT_NE(engine::TextInput::getInstance().getAttached(), nullptr);
        press(key);
        // The key ends the editing and goes no further. On a second delivery Escape could have
        // opened a question, so the check for a dialog follows.
        EXPECT_EQ(engine::TextInput::getInstance().getAttached(), nullptr);
        EXPECT_EQ(dialog(), nullptr);
    }
}

}  // namespace
