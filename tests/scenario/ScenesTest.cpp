// The title, name-input and ending screens, driven by taps and typed text.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/core/Director.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Button.h"
#include "scenario/EndingScene.h"
#include "scenario/NameInputScene.h"
#include "scenario/TitleScene.h"
#include "stage/StageManager.h"
#include "stage/TutorialScene.h"
#include "tests/scenario/ScenarioFixture.h"
#include "toolkit/DialogBase.h"
#include "toolkit/ExTextField.h"
#include "units/PlayerManager.h"

namespace {

// Puts the title, name-input and ending scenes on the test harness and walks them the way a player
// would, by taps, typed text and dialog buttons. A test usually seeds the store, runs a scene,
// answers the dialog that comes up through the helpers here, and then checks which scene is
// running and what was saved. Seeds are written with the full key, "System_Save_now_json" for
// instance, and read back through savedString("now_json") without the prefix. What was seen is
// kept apart from the play in progress, and the reset tests depend on that split.
class Scenes : public ScenarioFixture {
protected:
    // Takes the last dialog found as the open one. Null means that none is open, which tests also
    // use to prove that a question was not asked.
    exDialog::DialogBase* dialog() const {
        const auto dialogs = harness.findAll<exDialog::DialogBase>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    // In these scenes the first button accepts: it skips the prologue, confirms the names or
    // carries out the reset. The assertion leaves only this helper when there is no dialog, so the
    // calling test still runs on to its own checks.
    void pressFirst() {
        ASSERT_NE(dialog(), nullptr);
        tapNode(dialog()->firstButton);
    }
    // The second button declines: the prologue is played, the reset is dropped or the names stay
    // open for editing.
    void pressSecond() {
        ASSERT_NE(dialog(), nullptr);
        tapNode(dialog()->secondButton);
    }
    // The text returned without a story makes a failed comparison readable and keeps a null story
    // from being dereferenced.
    std::string storyPath() const { return story() ? story()->getPath() : "<no story>"; }
};

// ---- the new game, end to end on the shipped content ----

TEST_F(Scenes, ANewGameGoesFromTheTitleThroughBothProloguesAndTheNamesToTheTutorial) {
    harness.run(TitleScene::createScene());
    tapScreen();
    int taps = 0;
    // The condition is checked after each tap, so no tap lands on the name screen once it is up.
    // The half second lets delays inside the steps run out, and the limit of 60 rounds (30 s of
    // game time) turns a script that never gets there into a failure instead of a hang.
    while (harness.findAll<NameInputScene>().empty() && taps++ < 60) {
        harness.stepSeconds(0.5);
        tapScreen();
    }
    ASSERT_FALSE(harness.findAll<NameInputScene>().empty()) << storyPath();
    NameInputScene* names = harness.findAll<NameInputScene>().front();
    tapNode(names->getGivenNameField());
    // The field opens with a default name. It has to go first, because the field holds three
    // characters and what is left of the default would take room from the typed name.
    backspace(3);
    type("花子");
    tapNode(names->getFamilyNameField());
    backspace(3);
    type("山田");
    names->confirm();
    harness.stepFrames(1);
    pressFirst();
    EXPECT_EQ(storyPath(), "json/Scenario/prologue2.json");
    // The first loop used up part of the count; without this reset the second prologue would get
    // fewer rounds.
    taps = 0;
    while (!TutorialScene::checkCurrentSceneClass() && taps++ < 60) {
        harness.stepSeconds(0.5);
        tapScreen();
    }
    EXPECT_TRUE(TutorialScene::checkCurrentSceneClass());
    EXPECT_EQ(savedString("PLAYER_FAMILY_NAME"), "山田");
    EXPECT_EQ(savedString("PLAYER_NAME"), "花子");
    EXPECT_EQ(StoryScene::getOpenList(), (std::list<int>{1, 2}));
}

// ---- title ----

TEST_F(Scenes, TitleStartsANewGameWithoutAskingOnFirstLaunch) {
    harness.run(TitleScene::createScene());
    tapScreen();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(storyPath(), "json/Scenario/prologue1.json");
}

TEST_F(Scenes, TitleContinuesTheStoredFileOrStartsOverWhenItIsGone) {
    struct Case {
        const char* stored;
        // A function and not a value, because arriving means a story path in some rows and a kind
        // of running scene in others. It is called only after the tap.
        std::function<bool()> arrived;
    };
    const Case cases[] = {
        {"json/Scenario/route_pure.json", [this] { return storyPath() == "json/Scenario/route_pure.json"; }},
        {"json/Stage/tutorial.json", [] { return TutorialScene::checkCurrentSceneClass(); }},
        {"json/Stage/share1.json",
         [] { return MainScene::getRunningMainScene() && !TutorialScene::checkCurrentSceneClass(); }},
        {"json/Scenario/removed_by_an_update.json",
         [this] { return storyPath() == "json/Scenario/prologue1.json"; }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        // Written again for every row, since a story scene stores its own path under this key and
        // the row before may have left one there.
        store().setStringForKey("System_Save_now_json", row.stored);
        harness.run(TitleScene::createScene());
        tapScreen();
        EXPECT_TRUE(row.arrived());
    }
}

TEST_F(Scenes, TitleOffersToSkipASeenPrologue) {
    // Flag 1 marks the first prologue as seen. That alone turns the immediate start of a first
    // launch into a question.
    StoryScene::addOpenFlag(1);
    harness.run(TitleScene::createScene());
    tapScreen();
    pressSecond();
    EXPECT_EQ(storyPath(), "json/Scenario/prologue1.json");

    harness.run(TitleScene::createScene());
    tapScreen();
    pressFirst();
    // Skipping leads straight into a stage, past the name input as well. The scene is asserted
    // first, because the stage and player values below are only of interest once a stage is
    // running.
    ASSERT_NE(MainScene::getRunningMainScene(), nullptr);
    EXPECT_EQ(StageManager::getInstance()->getStageJson()["attr"], engine::Json("share"));
    EXPECT_EQ(PlayerManager::getInstance()->getPlayerAttrPure(), 10);
    EXPECT_EQ(PlayerManager::getInstance()->getPlayerVelmira(), 0);
}

TEST_F(Scenes, TitleIgnoresTapsNearTheResetButtonAndAfterTheStart) {
    harness.run(TitleScene::createScene());
    engine::Button* reset = harness.findAll<TitleScene>().front()->getResetButton();
    ASSERT_NE(reset, nullptr);
    const engine::Rect box = reset->getBoundingBox();
    // The tap lands right of the button by 0.4 of its width, at half its height: a button 100 wide
    // that ends at x = 200 is tapped at x = 240. That is outside the button, yet it must not start
    // the game.
    harness.tap({box.getMaxX() + box.size.width * 0.4f, box.getMidY()});
    EXPECT_NE(harness.findAll<TitleScene>().size(), 0u);
    EXPECT_EQ(story(), nullptr);
}

TEST_F(Scenes, TitleResetAsksAndClearsThePlayButNotTheAlbums) {
    store().setStringForKey("System_Save_now_json", "json/Scenario/route_pure.json");
    // Scenario 4 is marked as seen and 1 is not, so the last tap of this test starts the prologue
    // without a question.
    StoryScene::addOpenFlag(4);
    harness.run(TitleScene::createScene());
    TitleScene* title = harness.findAll<TitleScene>().front();
    tapNode(title->getResetButton());
    pressSecond();
    // Declining must leave the stored file alone and the button usable, as the same title is asked
    // again right after.
    EXPECT_EQ(savedString("now_json"), "json/Scenario/route_pure.json");
    tapNode(title->getResetButton());
    pressFirst();
    EXPECT_EQ(savedString("now_json"), "");
    EXPECT_TRUE(StoryScene::isOpened(4));
    EXPECT_FALSE(harness.findAll<TitleScene>().empty());
    tapScreen();
    EXPECT_EQ(storyPath(), "json/Scenario/prologue1.json");
}

// ---- name input ----

TEST_F(Scenes, NameInputRefusesEmptyFieldsFamilyNameFirst) {
    harness.run(NameInputScene::createScene());
    NameInputScene* scene = harness.findAll<NameInputScene>().front();
    scene->getFamilyNameField()->setString("");
    scene->getGivenNameField()->setString("");
    scene->confirm();
    harness.stepFrames(1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->message, localizedString("Please input family name", ""));
    pressFirst();
    // With only the family name filled in, the refusal has to move on to the given name. The text
    // key for that one says "last name".
    scene->getFamilyNameField()->setString("A");
    scene->confirm();
    harness.stepFrames(1);
    EXPECT_EQ(dialog()->message, localizedString("Please input last name", ""));
    EXPECT_EQ(savedString("PLAYER_NAME"), "");
}

TEST_F(Scenes, NameInputSavesTypedNamesOfThreeCharactersAndRefusesBrokenText) {
    harness.run(NameInputScene::createScene());
    NameInputScene* scene = harness.findAll<NameInputScene>().front();
    ExTextField* family = scene->getFamilyNameField();
    ExTextField* given = scene->getGivenNameField();
    EXPECT_EQ(family->getString(), localizedString("DEFAULT_FAMILY_NAME", ""));
    tapNode(family);
    backspace(4);
    // Four characters are typed and three stay. They take nine bytes in UTF-8, so the limit counts
    // characters and not bytes.
    type("山田太郎");
    EXPECT_EQ(family->getString(), "山田太");
    backspace(1);
    // The first two bytes of a three-byte UTF-8 character. The backspace before it made room, so
    // the text is refused for being incomplete and not for its length.
    type("\xE3\x81");
    EXPECT_EQ(family->getString(), "山田");
    tapNode(given);
    backspace(3);
    type("Ann");
    scene->confirm();
    harness.stepFrames(1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_NE(dialog()->message.find("山田 Ann"), std::string::npos) << dialog()->message;
    pressSecond();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(given->getString(), "Ann");
    scene->confirm();
    harness.stepFrames(1);
    pressFirst();
    EXPECT_EQ(savedString("PLAYER_FAMILY_NAME"), "山田");
    EXPECT_EQ(savedString("PLAYER_NAME"), "Ann");
    EXPECT_EQ(savedInt("flag_default_name"), 0);
    EXPECT_EQ(storyPath(), "json/Scenario/prologue2.json");
}

// Pixels of a label's picture that are neither grey nor one colour: what a
// colour emoji draws, and no missing-glyph box or dot in the text's colour.
int colourfulPixels(engine::Label* label) {
    engine::Texture2D* texture = label->getTexture();
    const engine::Image* image = texture ? texture->getImage() : nullptr;
    // A label without a picture counts as 0, which fails the caller's check for more than 50.
    if (!image) return 0;
    int count = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const engine::Color4B c = image->at(x, y);
            // Alpha above 128 leaves out the soft edges of glyphs. The spread between the
            // strongest and weakest channel tells colour from grey: (250, 150, 180) has 100 and
            // counts, (90, 90, 90) has 0 and does not.
            if (c.a > 128 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80) ++count;
        }
    }
    return count;
}

// An emoji typed into a name showed as a dot in the field and a box in the
// confirmation: the game's fonts have none.
TEST_F(Scenes, AnEmojiInANameIsDrawnInColourInTheFieldAndTheConfirmation) {
    harness.run(NameInputScene::createScene());
    NameInputScene* scene = harness.findAll<NameInputScene>().front();
    ExTextField* family = scene->getFamilyNameField();
    tapNode(family);
    backspace(4);
    // The emoji goes first so that entry 0 of the field's letter widths is its own.
    type("\U0001F338あ");
    ASSERT_EQ(family->getString(), "\U0001F338あ");
    scene->confirm();
    harness.stepFrames(1);
    ASSERT_NE(dialog(), nullptr);
    // Counted because the loop skips labels without the emoji and would pass without checking
    // anything if none had it.
    int labels = 0;
    for (engine::Label* label : harness.findAll<engine::Label>()) {
        if (label->getString().find("\U0001F338") == std::string::npos) continue;
        ++labels;
        EXPECT_GT(colourfulPixels(label), 50) << label->getString();
        // Measured as drawn: about as wide as a character of the name's font.
        ASSERT_FALSE(label->getLetterWidths().empty());
        // At a font size of 40 the width has to lie between 24 and 64.
        EXPECT_GT(label->getLetterWidths()[0], 0.6f * label->getFontSize()) << label->getString();
        EXPECT_LT(label->getLetterWidths()[0], 1.6f * label->getFontSize()) << label->getString();
    }
    EXPECT_EQ(labels, 2) << "the field and the confirmation";
}

TEST_F(Scenes, NameInputConfirmingTheDefaultsMarksThemAsDefaults) {
    harness.run(NameInputScene::createScene());
    harness.findAll<NameInputScene>().front()->confirm();
    harness.stepFrames(1);
    pressFirst();
    // Set to 1 when the defaults are confirmed untouched, while typed names leave it at 0. The
    // default name itself is saved like any other.
    EXPECT_EQ(savedInt("flag_default_name"), 1);
    EXPECT_EQ(savedString("PLAYER_NAME"), localizedString("DEFAULT_NAME", ""));
}

// ---- ending ----

TEST_F(Scenes, EndingAsksAgainAfterDecliningAndFinishingResetsThePlayOnly) {
    store().setStringForKey("System_Save_PLAYER_NAME", "Ann");
    store().setIntegerForKey("System_Save_velmira", 500);
    store().setStringForKey("System_Save_now_json", "json/Scenario/ending06.json");
    StoryScene::addOpenFlag(25);
    // The second argument tells a replay from a real ending; false makes the scene ask and then
    // reset the play.
    harness.run(EndingScene::createScene("res/Scenario/BG/sky.jpeg", false));
    EndingScene* ending = harness.findAll<EndingScene>().front();
    tapScreen();
    EXPECT_TRUE(ending->isDialogOpen());
    pressSecond();
    EXPECT_FALSE(ending->isDialogOpen());
    EXPECT_EQ(savedInt("velmira"), 500);
    // Declining closes only that dialog, so another tap on the same ending has to ask again.
    tapScreen();
    ASSERT_NE(dialog(), nullptr);
    pressFirst();
    EXPECT_FALSE(harness.findAll<TitleScene>().empty());
    EXPECT_EQ(savedInt("velmira"), 0);
    EXPECT_EQ(savedString("now_json"), "");
    EXPECT_EQ(savedString("PLAYER_NAME"), "Ann");
    EXPECT_TRUE(StoryScene::isOpened(25));
    // The next game starts with the first prologue, and asks to skip it once
    // that was seen.
    StoryScene::addOpenFlag(1);
    tapScreen();
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(Scenes, EndingInAReplayReturnsToWhatPushedItAndResetsNothing) {
    store().setIntegerForKey("System_Save_velmira", 500);
    // Only the identity of this scene matters: the ending must come back to this very object.
    engine::Scene* album = harness.runEmptyScene();
    // Pushed and not run, so that the album stays underneath and can be returned to.
    engine::Director::getInstance()->pushScene(EndingScene::createScene("", true));
    harness.stepFrames(1);
    tapScreen();
    EXPECT_EQ(running(), album);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(savedInt("velmira"), 500);
}

}  // namespace
