#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameApplicationObject.h"
#include "common/GameApplication.h"
#include "common/GameLanguage.h"
#include "common/LanguageTextStyle.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "menus/CreditLayer.h"
#include "menus/HelpPage.h"
#include "menus/SettingLayer.h"
#include "menus/TopMenuLayer.h"
#include "platform/fakes/FakePushService.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryScene.h"
#include "tests/menus/AlbumFiles.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/SoundWrapper.h"

namespace {

// One store entry holds the switches, story speeds and language as JSON text. Its keys are written
// in alphabetical order, so tests can compare the whole string.
constexpr const char* kOptionEntry = "System_Save_option_setting";
// Has no file extension, so tests look for it as the beginning of a played path.
constexpr const char* kStageMusic = "res/Sound/Stage/BGM/stage_pure";

// Puts a recording push service in place before a test starts, so a switch can be followed up to
// the service call.
class Settings : public StageFixture {
protected:
    Settings() {
        auto fake = std::make_unique<FakePushService>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        // PushService owns the fake from then on and this fixture merely looks at it.
        push = fake.get();
        PushService::install(std::move(fake));
    }
    // The settings screen, opened with a tap from the top menu over a stage
    // that plays the stage music.
    SettingLayer* openSettings() {
        // Every call starts a new stage, so screens and buttons from an earlier call must not be
        // used after it.
        scene = runStage(
            writeStage("s.json", std::string(R"({"dest_power": 100, "bgm": ")") + kStageMusic + "\"}"));
        harness.stepFrames(1);
        auto* menu = TopMenuLayer::create();
        scene->addChild(menu);
        engine::Node* panel = menu->getChildByTag(TopMenuLayer::kPanelTag);
        const engine::Size size = panel->getContentSize();
        // The point is given as a share of the panel, halfway across and 35% up from its bottom,
        // then turned into the world coordinates a tap needs.
        harness.tap(panel->convertToWorldSpace({0.5f * size.width, 0.35f * size.height}));
        auto screens = harness.findAll<SettingLayer>();
        // Null unless exactly one settings screen is open; callers assert on it before going on.
        return screens.size() == 1 ? screens[0] : nullptr;
    }
    // Which button of each switch shows: "bgm:on se:on push:on".
    static std::string shown(SettingLayer* screen) {
        std::string text;
        for (const char* key : {SettingLayer::kMusicKey, SettingLayer::kEffectsKey, SettingLayer::kPushKey}) {
            const bool on = screen->getOnButton(key)->isVisible();
            const bool off = screen->getOffButton(key)->isVisible();
            // The part of the key before the underscore names the switch, so "bgm_onoff" gives
            // "bgm". Exactly one of its two buttons should show; "both?" stands for both showing
            // as well as neither, and matches no expected string.
            text += std::string(text.empty() ? "" : " ") +
                    std::string(key).substr(0, std::string(key).find('_')) + ":" +
                    (on && !off   ? "on"
                     : !on && off ? "off"
                                  : "both?");
        }
        return text;
    }
    // The visible button shows the present state and tapping it flips the switch, so two calls in
    // a row bring it back.
    void tapVisible(SettingLayer* screen, const char* key) {
        engine::Button* on = screen->getOnButton(key);
        tapNode(on->isVisible() ? on : screen->getOffButton(key));
    }
    FakePushService* push = nullptr;
    MainScene* scene = nullptr;
};

TEST_F(Settings, AFreshInstallShowsEverySwitchOnAndOpeningWritesNothing) {
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), "bgm:on se:on push:on");
    // The default differs from any stored text, so getting it back proves that opening the screen
    // wrote no entry.
    EXPECT_EQ(store().getStringForKey(kOptionEntry, "(none)"), "(none)");
}

TEST_F(Settings, StoredSwitchesShowAsStoredAndMalformedOnesAsOn) {
    // The effects switch holds the string "no" instead of a boolean, and such a value counts as
    // on. The two proper false values are honoured.
    store().setStringForKey(kOptionEntry, R"({"bgm_onoff":false,"se_onoff":"no","push_onoff":false})");
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), "bgm:off se:on push:off");
}

TEST_F(Settings, EachSwitchTakesEffectAtOnceAndWritesTheWholeEntry) {
    struct Row {
        const char* key;
        std::string shownAfter;
        std::string stored;
        std::string sound;  // the effect played, "" for none
    };
    // Each row starts with everything on and turns one switch off. The stored text must still name
    // all three switches. Turning effects off is the row without a sound, because it silences its
    // own tap.
    const Row rows[] = {
        {SettingLayer::kMusicKey, "bgm:off se:on push:on",
         R"({"bgm_onoff":false,"push_onoff":true,"se_onoff":true})", "Cancel"},
        {SettingLayer::kEffectsKey, "bgm:on se:off push:on",
         R"({"bgm_onoff":true,"push_onoff":true,"se_onoff":false})", ""},
        {SettingLayer::kPushKey, "bgm:on se:on push:off",
         R"({"bgm_onoff":true,"push_onoff":false,"se_onoff":true})", "Cancel"},
    };
    for (const Row& row : rows) {
        // The previous row left a switch off, both in the save and possibly in the sound gate, so
        // both are put back before the screen opens.
        store().deleteValueForKey(kOptionEntry);
        SoundWrapper::resetForTesting();
        SettingLayer* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        // Drops the sounds made while opening the screen, leaving only what the tap plays.
        audio->clear();
        tapVisible(screen, row.key);
        EXPECT_EQ(shown(screen), row.shownAfter) << row.key;
        EXPECT_EQ(store().getStringForKey(kOptionEntry, ""), row.stored) << row.key;
        const std::string trace = audio->trace();
        // Both sides are yes or no: an effect was played exactly when the row names one.
        EXPECT_EQ(trace.find("playEffect") != std::string::npos, !row.sound.empty())
            << row.key << ": " << trace;
        if (!row.sound.empty()) {
            EXPECT_NE(trace.find("SE/" + row.sound), std::string::npos) << row.key << ": " << trace;
        }
    }
}

TEST_F(Settings, MusicOffAndOnAgainRestartsTheStageMusicFromItsBeginning) {
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    // Position 0 means the path begins with the stage music; the rest of the path is left open.
    ASSERT_EQ(audio->currentMusic().find(kStageMusic), 0u) << audio->trace();
    tapVisible(screen, SettingLayer::kMusicKey);
    EXPECT_FALSE(SoundWrapper::isBgmEnable());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->clear();
    tapVisible(screen, SettingLayer::kMusicKey);
    EXPECT_TRUE(SoundWrapper::isBgmEnable());
    // The trace was cleared in between, so a play call with the stage's path shows the music was
    // started anew by the second tap.
    EXPECT_NE(audio->trace().find(std::string("playBackgroundMusic(") + kStageMusic), std::string::npos)
        << audio->trace();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(Settings, EffectsOffIsSilentAndOnPlaysOk) {
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    audio->clear();
    tapVisible(screen, SettingLayer::kEffectsKey);
    // The switch must already be in force when the tap's own sound is due, or turning effects off
    // would still be heard. Turning them on works the other way: the gate has to be open by the
    // time Ok plays.
    EXPECT_EQ(audio->trace().find("playEffect"), std::string::npos) << audio->trace();
    tapVisible(screen, SettingLayer::kEffectsKey);
    EXPECT_NE(audio->trace().find("playEffect(res/Sound/Public/SE/Ok"), std::string::npos) << audio->trace();
    EXPECT_TRUE(SoundWrapper::isSeEnable());
}

TEST_F(Settings, ThePushSwitchReachesThePushServiceAndIsNotAppliedAgainAtLaunch) {
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    tapVisible(screen, SettingLayer::kPushKey);
    tapVisible(screen, SettingLayer::kPushKey);
    tapVisible(screen, SettingLayer::kPushKey);
    // The service is told whether push is disabled, the opposite of the stored flag. Three taps
    // from on give off, on, off, hence true, false, true, and the entry ends with push_onoff
    // false.
    EXPECT_EQ(push->disabledCalls, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(GameApplication::getOptionSettingJson()["push_onoff"], engine::Json(false));

    push->disabledCalls.clear();
    // Applying the stored options at launch must leave the push service alone, even though the
    // entry now says off.
    GameApplicationObject::applyStoredSoundOptions();
    EXPECT_TRUE(push->disabledCalls.empty());
}

TEST_F(Settings, MusicTurnedOffStaysOffAtTheNextLaunch) {
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    tapVisible(screen, SettingLayer::kMusicKey);

    // The next launch: the sound gate starts afresh and reads the save.
    SoundWrapper::resetForTesting();
    // The fresh gate lets music through, so the silence checked below can come only from the saved
    // entry.
    ASSERT_TRUE(SoundWrapper::isBgmEnable());
    // Has to run before the stage starts, since the stage asks for its music as it comes up.
    GameApplicationObject::applyStoredSoundOptions();
    audio->clear();
    runStage(writeStage("s2.json", std::string(R"({"dest_power": 100, "bgm": ")") + kStageMusic + "\"}"));
    harness.stepFrames(2);
    EXPECT_FALSE(SoundWrapper::isBgmEnable());
    EXPECT_EQ(audio->trace().find("playBackgroundMusic"), std::string::npos) << audio->trace();
}

TEST_F(Settings, TheStorySpeedsShowTheStoredChoiceAndAChoiceKeepsTheSwitches) {
    // Only auto_speed is stored, so the text speed row has to fall back to its default, the second
    // choice.
    store().setStringForKey(kOptionEntry, R"({"bgm_onoff":false,"auto_speed":"fast"})");
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    // Which choice of a row is lit: "0100" for the second of four.
    auto lit = [](const std::vector<engine::Button*>& row) {
        const char* pictures[] = {"slow", "normal", "fast", "instant"};
        std::string text;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Tells a lit button by its texture: the cache hands back the same texture for the
            // same path, so comparing pointers is enough. The position in the row selects the
            // picture name, and a row of three, like auto_speed, never reaches "instant".
            const engine::Texture2D* on = engine::TextureCache::getInstance().addImage(
                std::string("res/Stage/GUI/Menu/Setting/speed_") + pictures[i] + "_on.png");
            // A picture that fails to load counts as unlit, so two null textures cannot pass for a
            // match.
            text += on && row[i]->getRendererNormal()->getTexture() == on ? "1" : "0";
        }
        return text;
    };
    EXPECT_EQ(lit(screen->getChoiceButtons("text_speed")), "0100");  // none stored: as written
    EXPECT_EQ(lit(screen->getChoiceButtons("auto_speed")), "001");

    audio->clear();
    tapNode(screen->getChoiceButtons("text_speed")[3]);
    EXPECT_EQ(lit(screen->getChoiceButtons("text_speed")), "0001");
    EXPECT_NE(audio->trace().find("SE/Ok"), std::string::npos) << audio->trace();
    // The stored music and auto speed values are kept, and the switches absent from the old entry
    // are filled in as true.
    EXPECT_EQ(
        store().getStringForKey(kOptionEntry, ""),
        R"({"auto_speed":"fast","bgm_onoff":false,"push_onoff":true,"se_onoff":true,"text_speed":"instant"})");
    // A switch used after it writes the whole entry, the story speeds kept.
    tapVisible(screen, SettingLayer::kPushKey);
    EXPECT_EQ(
        store().getStringForKey(kOptionEntry, ""),
        R"({"auto_speed":"fast","bgm_onoff":false,"push_onoff":false,"se_onoff":true,"text_speed":"instant"})");
    EXPECT_EQ(shown(screen), "bgm:off se:on push:off");
}

TEST_F(Settings, TheHelpButtonOpensTheHelpPage) {
    struct Row {
        const char* environment;  // null: unset
        std::string url;
    };
    // The first address is read here, before the loop sets the variable, so it is the page's own
    // default. The second row expects the variable's value to be opened instead.
    const Row rows[] = {{nullptr, HelpPage::url()}, {"https://help.test/page", "https://help.test/page"}};
    for (const Row& row : rows) {
        // The last argument makes setenv replace a value that is already there.
        if (row.environment) setenv(HelpPage::kUrlVariable, row.environment, 1);
        SettingLayer* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // Opening the stage and screen may call the host too; clearing here lets the list be
        // compared as a whole.
        host->calls.clear();
        harness.tap({0.26f * visible.width, visible.height / 2 - 230});
        EXPECT_EQ(host->calls, (std::vector<std::string>{"openURL(" + row.url + ")"}));
        unsetenv(HelpPage::kUrlVariable);
    }
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // address begins with https.
    EXPECT_EQ(HelpPage::url().rfind("https://", 0), 0u);
}

TEST_F(Settings, TheHowToGuideTurnsItsSixPagesAndMovesTheIndicator) {
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    harness.tap({0.74f * visible.width, visible.height / 2 - 230});
    engine::Node* dialog = screen->getChildByTag(SettingLayer::kDialogTag);
    ASSERT_NE(dialog, nullptr);
    auto pages = harness.findAll<engine::PageView>(dialog);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->getPageCount(), 6u);
    auto* indicator =
        dynamic_cast<engine::DrawNode*>(harness.findByTag(SettingLayer::kPageIndicatorTag, dialog));
    ASSERT_NE(indicator, nullptr);

    const engine::Vec2 middle = centreOf(pages[0]);
    // A drag of 300 to the left turns to the next page; the half second after it lets the turn
    // finish.
    harness.drag(middle, middle - engine::Vec2(300, 0));
    harness.stepSeconds(0.5);
    // Pages count from 0, so 1 is the second. The screen keeps its own page number, which has to
    // agree with the page view's.
    EXPECT_EQ(screen->getHowToPage(), 1);
    EXPECT_EQ(pages[0]->getCurrentPageIndex(), 1);

    // Nothing beneath the guide hears a touch: the back button of the screen stays.
    harness.tap({40, 40});
    EXPECT_NE(screen->getParent(), nullptr);
    ASSERT_NE(screen->getChildByTag(SettingLayer::kDialogTag), nullptr);

    // This tap, low in the middle of the screen, is the one that closes the guide.
    harness.tap({visible.width / 2, 120});
    EXPECT_EQ(screen->getChildByTag(SettingLayer::kDialogTag), nullptr);
}

class Credits : public Settings {
protected:
    // Gives each label as its text and font size, such as "Art@44", so a heading at 44 can be told
    // from a name at 38.
    std::vector<std::string> creditLines(SettingLayer* screen) {
        std::vector<std::string> lines;
        for (engine::Label* label :
             harness.findAll<engine::Label>(screen->getChildByTag(SettingLayer::kDialogTag))) {
            lines.push_back(label->getString() + "@" + std::to_string(int(label->getFontSize())));
        }
        return lines;
    }
    // Returns nothing because ASSERT_NE leaves the function with a bare return. A failure here
    // ends this helper, not the test that called it.
    void openCredits(SettingLayer* screen) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        harness.tap({0.74f * visible.width, visible.height / 2 - 370});
        ASSERT_NE(screen->getChildByTag(SettingLayer::kDialogTag), nullptr);
    }
};

TEST_F(Credits, SectionsShowTheirHeadingThenTheirNamesAndOneWithoutATitleOnlyItsNames) {
    // Must be written before the dialog opens. The file mixes good and bad values: the number 3
    // among the names is skipped, the title 7 is no heading, and "Dee" is no list and so adds no
    // name.
    writeContentFile(harness.writablePath(), CreditLayer::kCreditFile,
                     R"([{"title":"Art","list":["Ana","Bo",3]},{"list":["Cy"]},{"title":7,"list":"Dee"}])");
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    openCredits(screen);
    EXPECT_EQ(creditLines(screen), (std::vector<std::string>{"Art@44", "Ana@38", "Bo@38", "Cy@38"}));
    auto lists = harness.findAll<CreditLayer>(screen);
    ASSERT_EQ(lists.size(), 1u);
    // Art, spacer, Ana, Bo, spacer | spacer, Cy, spacer | spacer, spacer.
    EXPECT_EQ(lists[0]->getList()->getItemCount(), 10u);
}

// Each line hangs below its place in the list, so the shipped credits'
// last line stayed cut off by the list's bottom edge however far it was
// scrolled.
TEST_F(Credits, TheShippedCreditsScrollTheirLastLineFullyIntoView) {
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    openCredits(screen);
    auto lists = harness.findAll<CreditLayer>(screen);
    ASSERT_EQ(lists.size(), 1u);
    engine::ListView* list = lists[0]->getList();
    list->jumpToBottom();
    harness.stepFrames(2);
    auto labels = harness.findAll<engine::Label>(list);
    ASSERT_FALSE(labels.empty());
    engine::Label* last = labels.back();
    // (0, 0) is the lower left corner of each node and y grows upwards, so the line is clear of
    // the list's edge when its bottom is at or above the list's.
    const engine::Vec2 lastBottom = last->convertToWorldSpace({0, 0});
    const engine::Vec2 viewBottom = list->convertToWorldSpace({0, 0});
    EXPECT_GE(lastBottom.y, viewBottom.y) << last->getString();
}

// The credits hand their labels a font path, which no font stand-in sees:
// the English credits were drawn in the Japanese font's Latin letters.
TEST_F(Credits, InEnglishTheShippedCreditsAreEnglishAndDrawnInTheLatinFont) {
    // The language is chosen before the screen and its credits are built.
    setCurrentLanguage(GameLanguage::English);
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    openCredits(screen);
    const std::vector<std::string> lines = creditLines(screen);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Planning & Story@44");
    EXPECT_EQ(lines[1], "The Velmira Team@38");
    for (engine::Label* label :
         harness.findAll<engine::Label>(screen->getChildByTag(SettingLayer::kDialogTag))) {
        // Only the end is compared, so the folder in front of the font's name does not matter.
        EXPECT_TRUE(label->getFontFile().ends_with(kLatinFont))
            << label->getString() << ": " << label->getFontFile();
    }
}

TEST_F(Credits, ABrokenOrMissingFileShowsTheDialogWithoutAList) {
    // Three ways to be unusable: an empty file, an object where a list of sections is expected,
    // and a list cut off in the middle. openCredits() still requires the dialog itself to appear.
    for (const char* text : {"", R"({"title":"x"})", "[{"}) {
        writeContentFile(harness.writablePath(), CreditLayer::kCreditFile, text);
        SettingLayer* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        openCredits(screen);
        EXPECT_TRUE(harness.findAll<CreditLayer>(screen).empty()) << text;
    }
}

// The first line of a story in the writable folder, with its translation
// beside it, as the next screen built shows it.
std::string firstLineOfANewStory(testing_support::Harness& harness) {
    std::filesystem::create_directories(harness.writablePath() + "/json/Scenario/");
    auto& files = engine::FileUtils::getInstance();
    files.writeStringToFile(R"({"model_id": 40, "flow": [{"text": "おはよう"}]})",
                            harness.writablePath() + "/json/Scenario/next.json");
    // The translation is keyed by the place of the text in the story file: "/flow/0/text" is the
    // text of the first step. It repeats the Japanese original beside the English.
    files.writeStringToFile(R"({"texts": {"/flow/0/text": {"ja": "おはよう", "en": "Morning!"}}})",
                            harness.writablePath() + "/json/Scenario/next.en.json");
    harness.run(StoryScene::createScene("json/Scenario/next.json", false));
    const auto stories = harness.findAll<StoryScene>();
    engine::Label* text = stories.empty() ? nullptr : stories.front()->getScript()->getTextLabel();
    // Without a story the result is a readable marker, so the comparison fails with a clear
    // message instead of a null access.
    return text ? text->getString() : "<no story>";
}

TEST_F(Settings, TheLanguageSwitchLightsTheLanguageInUseAndAChoiceShowsOnTheNextScreen) {
    store().setStringForKey(kOptionEntry, R"({"bgm_onoff":false})");
    SettingLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    auto lit = [](engine::Button* button) {
        // Both language buttons share one lit picture, so the texture says whether a button is lit
        // and not which language it stands for.
        const engine::Texture2D* on =
            engine::TextureCache::getInstance().addImage("res/Stage/GUI/Menu/Setting/lang_on.png");
        return on && button->getRendererNormal()->getTexture() == on;
    };
    engine::Button* japanese = screen->getLanguageButton(GameLanguage::Japanese);
    engine::Button* english = screen->getLanguageButton(GameLanguage::English);
    ASSERT_TRUE(japanese && english);
    EXPECT_TRUE(lit(japanese));
    EXPECT_FALSE(lit(english));

    tapNode(english);
    EXPECT_TRUE(lit(english));
    EXPECT_FALSE(lit(japanese));
    EXPECT_EQ(currentLanguage(), GameLanguage::English);
    // The choice adds "language" to the entry, keeps the stored music value and fills in the other
    // two switches.
    EXPECT_EQ(store().getStringForKey(kOptionEntry, ""),
              R"({"bgm_onoff":false,"language":"en","push_onoff":true,"se_onoff":true})");
    EXPECT_EQ(firstLineOfANewStory(harness), "Morning!");

    // Showing the story replaced the running scene, so the screen is opened again and its buttons
    // fetched anew. English must be lit from the start this time.
    screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(lit(screen->getLanguageButton(GameLanguage::English)));
    tapNode(screen->getLanguageButton(GameLanguage::Japanese));
    EXPECT_EQ(GameApplication::getOptionSettingJson()["language"], engine::Json("ja"));
    // The same two files are written again, so the different first line comes from the language
    // alone.
    EXPECT_EQ(firstLineOfANewStory(harness), "おはよう");
}

}  // namespace
