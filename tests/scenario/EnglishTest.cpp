// The game in English: a story's lines and names from its translation, the
// Japanese line wherever a translation no longer matches, and the longer
// Latin names.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/GameLanguage.h"
#include "engine/core/Director.h"
#include "scenario/NameInputScene.h"
#include "stage/ItemManager.h"
#include "tests/scenario/ScenarioFixture.h"
#include "toolkit/DialogBase.h"
#include "toolkit/ExTextField.h"
#include "units/EnemyManager.h"

namespace {

// Stories, name fields and models are tested with English as the starting language. Tests about
// Japanese, or about a change of language, switch it themselves before they load anything.
class English : public ScenarioFixture {
protected:
    English() { setCurrentLanguage(GameLanguage::English); }

    std::string nameShown() const {
        engine::Label* label = script()->getNameLabel();
        // The marker keeps a missing label apart from a label with empty text.
        return label ? label->getString() : "<no label>";
    }
    // Lets the line finish typing, then taps to the next one.
    void nextLine() {
        harness.stepSeconds(5);
        tapScreen();
    }
};

// Each translated entry is keyed by its place in the story file and carries the Japanese it was
// made from. It is used only if that Japanese equals the story's present text and the English is
// not empty. Names and texts are judged separately, so the second line shows "Mira" above a
// Japanese sentence.
TEST_F(English, AStoryShowsItsTranslatedLinesAndTheJapaneseOfAStaleOne) {
    const std::string path = writeScenario("talk.json", R"({"model_id": 40, "flow": [
        {"name": "ミラ", "text": "おはよう、/$ PLAYER_NAME $/！"},
        {"name": "ミラ", "text": "きょうはいい天気だね"},
        {"text": "またあした"}]})");
    // The second line was rewritten after it was translated; the third
    // was never translated.
    writeScenario("talk.en.json", R"({"texts": {
        "/flow/0/name": {"ja": "ミラ", "en": "Mira"},
        "/flow/0/text": {"ja": "おはよう、/$ PLAYER_NAME $/！", "en": "Morning, /$ PLAYER_NAME $/!"},
        "/flow/1/name": {"ja": "ミラ", "en": "Mira"},
        "/flow/1/text": {"ja": "きょうは雨だね", "en": "Rainy today, huh?"},
        "/flow/2/text": {"ja": "またあした", "en": ""}}})");
    // The placeholder also stands in the English text, so the saved name must be filled in after
    // the translation is chosen: "Morning, /$ PLAYER_NAME $/!" becomes "Morning, Hinata!".
    store().setStringForKey("System_Save_PLAYER_NAME", "Hinata");
    play(path);
    EXPECT_EQ(nameShown(), "Mira");
    EXPECT_EQ(shownText(), "Morning, Hinata!");
    nextLine();
    EXPECT_EQ(nameShown(), "Mira");
    EXPECT_EQ(shownText(), "きょうはいい天気だね");
    nextLine();
    EXPECT_EQ(shownText(), "またあした");
}

TEST_F(English, TheSameStoryInJapaneseIgnoresItsTranslation) {
    setCurrentLanguage(GameLanguage::Japanese);
    const std::string path =
        writeScenario("talk.json", R"({"model_id": 40, "flow": [{"text": "おはよう"}]})");
    // The Japanese here matches the story exactly, so nothing but the current language keeps
    // "Morning!" off the screen.
    writeScenario("talk.en.json", R"({"texts": {"/flow/0/text": {"ja": "おはよう", "en": "Morning!"}}})");
    play(path);
    EXPECT_EQ(shownText(), "おはよう");
}

TEST_F(English, ANameTakesEightLatinCharactersAndOtherScriptsKeepToThree) {
    harness.run(NameInputScene::createScene());
    NameInputScene* scene = harness.findAll<NameInputScene>().front();
    ExTextField* family = scene->getFamilyNameField();
    ExTextField* given = scene->getGivenNameField();
    tapNode(family);
    // Eight presses empty the field whatever it starts with, as no name is longer than that.
    backspace(8);
    // Eleven letters typed at once are cut to the first eight, not refused as a whole.
    type("Alexandrina");
    EXPECT_EQ(family->getString(), "Alexandr");
    backspace(8);
    // The "ë" lies outside ASCII but still counts as one Latin character, and one Backspace
    // removes it. Adding "山" would make a mixed name of four, over the limit of three, so the
    // field stays as it was.
    type("Zoë");
    type("山");
    EXPECT_EQ(family->getString(), "Zoë");  // a fourth, Japanese, character does not fit
    backspace(3);
    type("山田太郎");
    EXPECT_EQ(family->getString(), "山田太");
    tapNode(given);
    backspace(8);
    type("Hinata");
    // Confirming only opens a dialog, which is there a frame later. The names are checked in the
    // save after its first button is tapped.
    scene->confirm();
    harness.stepFrames(1);
    const auto dialogs = harness.findAll<exDialog::DialogBase>();
    ASSERT_FALSE(dialogs.empty());
    tapNode(dialogs.back()->firstButton);
    EXPECT_EQ(savedString("PLAYER_FAMILY_NAME"), "山田太");
    EXPECT_EQ(savedString("PLAYER_NAME"), "Hinata");
}

// The widest letters there are, eight of them: the name still shows whole
// on one line in the field, the confirmation and the story's name plate.
TEST_F(English, TheWidestEightLetterNameFitsWhereverItIsShown) {
    const std::string widest = "WWWWWWWW";
    harness.run(NameInputScene::createScene());
    NameInputScene* scene = harness.findAll<NameInputScene>().front();
    for (ExTextField* field : {scene->getFamilyNameField(), scene->getGivenNameField()}) {
        tapNode(field);
        backspace(8);
        type(widest);
        ASSERT_EQ(field->getString(), widest);
        const engine::Label* shown = field->getVirtualRenderer();
        // With exactly one line, the first line width is the width of the whole name. The
        // assertion also guards the index below it.
        ASSERT_EQ(shown->getLines().size(), 1u);
        EXPECT_LE(shown->getLineWidths()[0], field->getContentSize().width);
    }
    scene->confirm();
    harness.stepFrames(1);
    const auto dialogs = harness.findAll<exDialog::DialogBase>();
    ASSERT_FALSE(dialogs.empty());
    for (const engine::Label* label : harness.findAll<engine::Label>()) {
        if (label->getString().find(widest) == std::string::npos) continue;
        for (const std::string& line : label->getLines()) {
            // A line holding some of the W's must hold all eight: a name broken into "WWWW" and
            // "WWWW" would fail on both lines. Lines without a W are other text of the same label.
            if (line.find("W") == std::string::npos) continue;
            EXPECT_NE(line.find(widest), std::string::npos) << line;
        }
    }
    // Accepting the dialog saves the name, which the story below then reads through its
    // placeholder.
    tapNode(dialogs.back()->firstButton);

    play(writeScenario("plate.json",
                       R"({"model_id": 40, "flow": [{"name": "/$ PLAYER_NAME $/", "text": "Hi!"}]})"));
    engine::Label* name = script()->getNameLabel();
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->getString(), widest);
    ASSERT_EQ(name->getLines().size(), 1u);
    // The label's x is taken as its left edge inside the plate, so x plus the line width is where
    // the name ends.
    EXPECT_LE(name->getLineWidths()[0] + name->getPosition().x,
              script()->getNamePlate()->getContentSize().width);
}

TEST_F(English, JapaneseKeepsTheThreeCharacterNames) {
    setCurrentLanguage(GameLanguage::Japanese);
    harness.run(NameInputScene::createScene());
    ExTextField* family = harness.findAll<NameInputScene>().front()->getFamilyNameField();
    tapNode(family);
    backspace(8);
    // Here Latin letters get no longer limit: the same eleven letters that give "Alexandr" in
    // English are cut to three.
    type("Alexandrina");
    EXPECT_EQ(family->getString(), "Ale");
}

// Item, mob and form models are read once and kept: a change of language
// reads them again, so the next screen names them in the new language.
TEST_F(English, AChangeOfLanguageReadsTheModelsAgain) {
    setCurrentLanguage(GameLanguage::Japanese);
    // Items and enemies get the same model under the same id, each with its own file list and
    // translation, so one loop serves both managers.
    for (const char* folder : {"Item", "Enemy"}) {
        std::filesystem::create_directories(harness.writablePath() + "/json/" + folder);
        writeStage(std::string("json/") + folder + "/FileList.json", R"(["model.json"])");
        writeStage(std::string("json/") + folder + "/model.json", R"({"model_id": 7, "name": "おかし"})");
        writeStage(std::string("json/") + folder + "/model.en.json",
                   R"({"texts": {"/name": {"ja": "おかし", "en": "Sweets"}}})");
    }
    // The only explicit load. The later names must follow from setCurrentLanguage alone.
    ItemManager::getInstance()->loadAllModelData();
    EnemyManager::getInstance()->loadAllModelData();
    // Looks both models up afresh on each call, because a model kept from before a language change
    // would still carry the old name.
    auto names = [] {
        return ItemManager::getInstance()->getItemModel(7)["name"].string_value() + " " +
               EnemyManager::getInstance()->findModel(7)["name"].string_value();
    };
    EXPECT_EQ(names(), "おかし おかし");
    setCurrentLanguage(GameLanguage::English);
    EXPECT_EQ(names(), "Sweets Sweets");
    setCurrentLanguage(GameLanguage::Japanese);
    // Switching back shows that the English reading did not replace the Japanese for good.
    EXPECT_EQ(names(), "おかし おかし");
}

}  // namespace
