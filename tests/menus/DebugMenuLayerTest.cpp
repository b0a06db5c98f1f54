/*
 * Plays F12 through the real input path: a key event goes into the Director's queue, the next
 * stepped frame delivers it, and the overlay is then looked for in the node tree. The stage runs
 * first in each test, and DebugMenuKey::install() must follow before F12 has any effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "menus/DebugMenuKey.h"
#include "menus/DebugMenuLayer.h"
#include "tests/support/game/StageFixture.h"

namespace {

class DebugMenu : public StageFixture {
protected:
    MainScene* runMainScene() {
        host->maioReady = true;
        MainScene* scene = runStage(writeStage("s.json", R"({"dest_power": 100})"));
        harness.stepFrames(1);
        return scene;
    }
    void pressF12() {
        engine::Director::getInstance()->queueInput(engine::KeyEvent{engine::EditKey::F12});
        harness.stepFrames(1);
    }
};

TEST_F(DebugMenu, F12DoesNothingUntilTheKeyIsInstalled) {
    runMainScene();
    pressF12();
    EXPECT_TRUE(harness.findAll<DebugMenuLayer>().empty());
}

TEST_F(DebugMenu, F12OpensOneOverlayOverTheRunningSceneThatBlocksItUntilClosed) {
    MainScene* scene = runMainScene();
    DebugMenuKey::install();
    pressF12();
    // The overlay is already up at this second press, which must not stack another one on it.
    pressF12();
    auto overlays = harness.findAll<DebugMenuLayer>();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->getParent(), harness.runningScene());
    EXPECT_EQ(overlays[0]->getOpacity(), 200);

    // The movie button beneath hears nothing.
    ASSERT_TRUE(scene->getMovieButton()->isEnabled());
    tapNode(scene->getMovieButton());
    // The button was enabled, so a missing dialog means the overlay swallowed the tap.
    EXPECT_EQ(scene->getChildByTag(MainScene::kMovieDialogTag), nullptr);

    // The close button hangs from (40, 300).
    harness.tap({60, 280});
    EXPECT_TRUE(harness.findAll<DebugMenuLayer>().empty());
    // The limit of one overlay holds while one is open; once it is closed, F12 opens a new one.
    pressF12();
    EXPECT_EQ(harness.findAll<DebugMenuLayer>().size(), 1u);
}

TEST_F(DebugMenu, EditingKeysDoNotOpenTheOverlay) {
    runMainScene();
    DebugMenuKey::install();
    // Both events wait in the queue for the single frame stepped below.
    engine::Director::getInstance()->queueInput(engine::KeyEvent{engine::EditKey::Return});
    engine::Director::getInstance()->queueInput(engine::KeyEvent{engine::EditKey::Backspace});
    harness.stepFrames(1);
    EXPECT_TRUE(harness.findAll<DebugMenuLayer>().empty());
}

}  // namespace
