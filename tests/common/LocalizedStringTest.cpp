#include <gtest/gtest.h>

#include "common/GameLanguage.h"
#include "common/LocalizedString.h"
#include "engine/io/FileUtils.h"
#include "tests/support/Harness.h"

namespace {

// A strings file with one line for each rule of the format.
const char* kStrings =
    "/* comment block */\n"
    "\"OK\" = \"はい\";\n"
    "\"EMPTY\" = \"\";\n"
    "KEY=TEXT\n"
    "\"URL\" = \"see http://example.test\";\n"
    "\"QUOTED_END\" = \"say \"hi\"\";\n"
    "\"TWO_LINES\" = \"first\\nsecond\";\n"
    "\"OK\" = \"second definition\";\n"
    "no equals sign here\n"
    "\t \"SPACED\"   =   \"  padded text \";  \n"
    "\"SPACE_BEFORE_SEMICOLON\" = \"text\" ;\n"
    "\"CRLF\" = \"text\";\r\n"
    "\"EQ\" = \"a=b\";\n";

class LocalizedStringTest : public ::testing::Test {
protected:
    LocalizedStringTest() : harness(resources.path()) {
        LocalizedString::resetForTesting();
        engine::FileUtils::getInstance().addSearchPath("LocalizeString");
    }
    ~LocalizedStringTest() override { LocalizedString::resetForTesting(); }

    testing_support::TempDir resources;
    testing_support::Harness harness;
};

TEST_F(LocalizedStringTest, FollowsTheFileRules) {
    resources.write("LocalizeString/Localized_jp", kStrings);
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"OK", "はい"},      // first definition wins
        {"EMPTY", "EMPTY"},  // empty text gives the key
        {"KE", "TEXT"},      // no space before "=": the key loses its last character
        {"KEY", "KEY"},
        {"URL", "URL"},              // a line with "//" is skipped
        {"QUOTED_END", "say \"hi"},  // trailing ";" then every trailing quote goes
        {"TWO_LINES", "first\nsecond"},
        {"SPACED", "  padded text "},  // only outer spaces, quotes and ";" go
        {"SPACE_BEFORE_SEMICOLON", "text\" "},
        {"CRLF", "text\";\r"},  // a carriage return stays and protects the rest
        {"EQ", "a=b"},
        {"UNKNOWN", "UNKNOWN"},
    };
    for (const Case& c : cases) EXPECT_STREQ(localizedString(c.key, ""), c.text) << c.key;
}

TEST_F(LocalizedStringTest, AMissingKeyReturnsTheCallersPointer) {
    resources.write("LocalizeString/Localized_jp", kStrings);
    const char* key = "Movie Ad not yet ready";
    EXPECT_EQ(localizedString(key, "comment"), key);
}

TEST_F(LocalizedStringTest, TextsStayValidAndTheFileIsReadOnce) {
    resources.write("LocalizeString/Localized_jp", kStrings);
    const char* first = localizedString("OK", "");
    resources.write("LocalizeString/Localized_jp", "\"OK\" = \"changed\";\n");
    EXPECT_EQ(localizedString("OK", ""), first);
    EXPECT_STREQ(first, "はい");
}

TEST_F(LocalizedStringTest, AMissingFileIsTriedAgainOnTheNextCall) {
    EXPECT_STREQ(localizedString("OK", ""), "OK");
    resources.write("LocalizeString/Localized_jp", kStrings);
    EXPECT_STREQ(localizedString("OK", ""), "はい");
}

TEST_F(LocalizedStringTest, EnglishTakesEachKeyFromLocalizedEnAndFallsBackToJapanesePerKey) {
    resources.write("LocalizeString/Localized_jp",
                    "\"OK\" = \"はい\";\n\"NO\" = \"いいえ\";\n\"LATER\" = \"あとで\";\n");
    resources.write(
        "LocalizeString/Localized_en",
        "/* the English texts */\n\"OK\" = \"Yes\";\n\"LATER\" = \"\";\n\"NEW\" = \"Only here\";\n");
    EXPECT_STREQ(localizedString("OK", ""), "はい");
    setCurrentLanguage(GameLanguage::English);
    EXPECT_STREQ(localizedString("OK", ""), "Yes");
    EXPECT_STREQ(localizedString("NO", ""), "いいえ");     // missing in English
    EXPECT_STREQ(localizedString("LATER", ""), "あとで");  // empty in English
    EXPECT_STREQ(localizedString("NEW", ""), "Only here");
    EXPECT_STREQ(localizedString("NONE", ""), "NONE");
    // Back in Japanese, the next lookup is Japanese again.
    setCurrentLanguage(GameLanguage::Japanese);
    EXPECT_STREQ(localizedString("OK", ""), "はい");
}

TEST_F(LocalizedStringTest, EnglishWithoutAnEnglishFileShowsTheJapaneseTexts) {
    resources.write("LocalizeString/Localized_jp", kStrings);
    setCurrentLanguage(GameLanguage::English);
    EXPECT_STREQ(localizedString("OK", ""), "はい");
}

TEST(FillLocalizedFormat, FillsEachPercentSAndNothingElse) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* text;
    };
    const Case cases[] = {
        {"「%s」をつかった！", {"ハート"}, "「ハート」をつかった！"},
        {"[%s %s]", {"星野", "あかり"}, "[星野 あかり]"},
        {"%s and %s", {"one"}, "one and "},  // a text asking for more than was passed
        {"no format", {"unused"}, "no format"},
        {"100%% %d %n %", {}, "100% %d %n %"},  // other conversions stay as written
        {"%s", {"%s%n"}, "%s%n"},               // an argument is never read as a format
        {"", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fillLocalizedFormat(c.format, c.args), c.text) << c.format;
}

TEST_F(LocalizedStringTest, TheShippedFileDefinesTheKeysTheCodeAsksFor) {
    testing_support::Harness shipped;  // the source tree's resources
    engine::FileUtils::getInstance().addSearchPath("LocalizeString");
    if (!engine::FileUtils::getInstance().isFileExist(LocalizedString::kFileName)) {
        GTEST_SKIP() << "no strings file in the resources yet";
    }
    for (const char* key :
         {"OK", "YES", "NO", "NETWORK_RETRY_TITLE", "NETWORK_RETRY_MSG", "NETWORK_RETRY_BTN1",
          "DEFAULT_FAMILY_NAME", "DEFAULT_NAME", "RESET_CONFIRM_MESSAGE", "QUIT_CONFIRM_MESSAGE",
          "EVOLUTION_MENT", "SHARE_MENT_EVOL", "SHARE_MENT_STAGE", "SHARE_MENT_TOKU",
          "TWITTER_SHARE_PHRASE"}) {
        // A defined key answers from the table, even when its text reads like the key.
        EXPECT_NE(static_cast<const void*>(localizedString(key, "")), static_cast<const void*>(key)) << key;
    }
}

}  // namespace
