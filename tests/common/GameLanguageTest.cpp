/*
 * Pins down how the game's language is chosen at the start and how later changes are announced.
 * The choice goes from the program option to the stored code to the system's locale, and anything
 * unknown or empty passes the decision on. Locale strings are handed in as arguments, so that test
 * does not depend on the machine. The last test changes shared state, the current language and its
 * listeners, and has to put both back before it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/GameLanguage.h"
#include "engine/base/SingletonRegistry.h"

namespace {

// A null stands for a variable that is not set and "" for one set to nothing; both are passed
// over.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    GameLanguage expected;
};

TEST(GameLanguageTest, TheFirstSetLocaleVariableDecides) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", GameLanguage::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", GameLanguage::English},
        {nullptr, nullptr, "ja", GameLanguage::Japanese},
        {nullptr, nullptr, "de_DE.UTF-8", GameLanguage::English},
        // Nothing set, or the C locale: not Japanese.
        {nullptr, nullptr, nullptr, GameLanguage::English},
        {"", "", "", GameLanguage::English},
        {nullptr, nullptr, "C.UTF-8", GameLanguage::English},
        // LC_ALL overrides both others, LC_MESSAGES overrides LANG.
        {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", GameLanguage::English},
        {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", GameLanguage::Japanese},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", GameLanguage::Japanese},
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", GameLanguage::English},
        // An empty variable is unset: the next one decides.
        {"", "", "ja_JP.UTF-8", GameLanguage::Japanese},
        {"", "en_US.UTF-8", "ja_JP.UTF-8", GameLanguage::English},
        // Only a locale starting with "ja" is Japanese.
        {nullptr, nullptr, "JA_JP", GameLanguage::English},
        {nullptr, nullptr, "en_JP.UTF-8", GameLanguage::English},
    };
    for (const LocaleCase& c : cases) {
        // Appending a null pointer to a std::string is undefined, so unset values are spelled out;
        // an empty one shows as nothing after the equals sign.
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)") + " LC_MESSAGES=" +
                     (c.lcMessages ? c.lcMessages : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
        // For "", "en_US.UTF-8", "ja_JP.UTF-8" the first is skipped and the second decides:
        // English, whatever the third says.
        EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(GameLanguageTest, TheProgramOptionWinsOverTheStoredChoiceWhichWinsOverTheSystem) {
    EXPECT_EQ(chooseStartLanguage("en", "ja"), GameLanguage::English);
    EXPECT_EQ(chooseStartLanguage("ja", "en"), GameLanguage::Japanese);
    EXPECT_EQ(chooseStartLanguage("", "en"), GameLanguage::English);
    EXPECT_EQ(chooseStartLanguage("", "ja"), GameLanguage::Japanese);
    // A code nobody knows counts as absent.
    EXPECT_EQ(chooseStartLanguage("fr", "ja"), GameLanguage::Japanese);
    // Compared with systemLanguage() and not a fixed language, since the result depends on where
    // the test runs.
    EXPECT_EQ(chooseStartLanguage("", "klingon"), systemLanguage());
    EXPECT_EQ(chooseStartLanguage("", ""), systemLanguage());
}

TEST(GameLanguageTest, CodesReadBackAsTheirLanguage) {
    for (const GameLanguage language : {GameLanguage::Japanese, GameLanguage::English})
        EXPECT_EQ(parseLanguageCode(languageCode(language)), language);
    // Codes are case-sensitive, and an unknown one gives no value instead of a default.
    EXPECT_EQ(parseLanguageCode("EN"), std::nullopt);
    EXPECT_EQ(parseLanguageCode(""), std::nullopt);
}

TEST(GameLanguageTest, ListenersHearOnlyRealChangesAndARegistryResetBringsJapaneseBack) {
    std::vector<GameLanguage> heard;
    const LanguageListenerId id =
        addLanguageListener([&](GameLanguage language) { heard.push_back(language); });
    setCurrentLanguage(GameLanguage::English);
    // Sets the language it already has, so the list must not grow: after the next change it holds
    // two entries, not three.
    setCurrentLanguage(GameLanguage::English);
    EXPECT_EQ(currentLanguage(), GameLanguage::English);
    setCurrentLanguage(GameLanguage::Japanese);
    EXPECT_EQ(heard, (std::vector<GameLanguage>{GameLanguage::English, GameLanguage::Japanese}));

    // The third entry. The language has to differ from Japanese here, or the reset below would
    // prove nothing.
    setCurrentLanguage(GameLanguage::English);
    engine::SingletonRegistry::destroyAll();
    EXPECT_EQ(currentLanguage(), GameLanguage::Japanese);
    // The reset is silent: what listeners cache is reset with it.
    EXPECT_EQ(heard.size(), 3u);

    // Removed while `heard` still exists, as the listener writes to it by reference. The change
    // that follows leaves the count at 3.
    removeLanguageListener(id);
    setCurrentLanguage(GameLanguage::English);
    EXPECT_EQ(heard.size(), 3u);
    // Brings the default back, so the next test does not start in English.
    engine::SingletonRegistry::destroyAll();
}

}  // namespace
