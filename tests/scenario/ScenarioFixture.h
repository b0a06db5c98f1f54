#pragma once
// The game fixture with small scenario files: each test writes the files it
// plays into the writable folder (found first on the search paths), under
// "json/Scenario/" so that hand-overs see them as scenario paths, and plays
// them in a story scene through the real frame loop and real taps.
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryScene.h"
#include "tests/support/game/StageFixture.h"

class ScenarioFixture : public StageFixture {
protected:
    // The default names and the dialog texts come from the strings file.
    ScenarioFixture() {
        engine::FileUtils::getInstance().addSearchPath(testing_support::Harness::defaultResourceRoot() +
                                                       "LocalizeString/");
    }

    static constexpr const char* kFolder = "json/Scenario/";

    // Writes the file as json/Scenario/<name> and returns that path.
    std::string writeScenario(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(harness.writablePath() + "/" + kFolder);
        return writeStage(kFolder + name, text);
    }
    // Writes a file as json/Stage/<name> and returns that path.
    std::string writeStageFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(harness.writablePath() + "/json/Stage/");
        return writeStage("json/Stage/" + name, text);
    }

    // Runs a story scene (normal play unless replay) and returns its
    // interpreter.
    ScriptManager* play(const std::string& path, bool replay = false) {
        harness.run(StoryScene::createScene(path, replay));
        return script();
    }
    // The interpreter of the running story scene; null when none runs.
    ScriptManager* script() const {
        const auto stories = harness.findAll<StoryScene>();
        return stories.empty() ? nullptr : stories.front()->getScript();
    }
    StoryScene* story() const {
        const auto stories = harness.findAll<StoryScene>();
        return stories.empty() ? nullptr : stories.front();
    }
    // A tap in the middle of the screen (a scene change it makes has taken
    // effect when this returns).
    void tapScreen() { harness.tap({375, 700}); }
    // Text typed into the focused field, and Backspace pressed, a frame each.
    void type(const std::string& text) {
        engine::Director::getInstance()->queueInput(engine::TextEvent{text});
        harness.stepFrames(1);
    }
    void backspace(int times) {
        for (int i = 0; i < times; ++i) {
            engine::Director::getInstance()->queueInput(engine::KeyEvent{engine::EditKey::Backspace});
            harness.stepFrames(1);
        }
    }
    std::string shownText() const {
        engine::Label* label = script() ? script()->getTextLabel() : nullptr;
        return label ? label->getString() : "<no label>";
    }
    bool dialogShown() const {
        engine::Scale9Sprite* box = script() ? script()->getDialogBox() : nullptr;
        return box && box->isVisible();
    }
    static std::string savedString(const char* name) {
        return store().getStringForKey(std::string("System_Save_") + name, "");
    }
    // The scene the director runs now, whatever it is.
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};
