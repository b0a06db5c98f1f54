/*
 * Exercises the free helpers of GameUtil, mostly with tables of inputs and expected results that
 * one loop walks, so that a new case is a new row. The loops stream the row's input or expected
 * text into the failure message, because a bare line number would not tell which row failed. The
 * string, number and geometry checks need no engine. The tests that read JSON files create a
 * Harness and a temporary folder first and write their own files there, and the language in force
 * at the moment of a read decides which text comes back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "common/GameLanguage.h"
#include "common/GameUtil.h"
#include "tests/support/Harness.h"

namespace {

// Puts each piece in brackets so that empty pieces stay visible: "", "3" and "7" become
// "[][3][7]". An empty list gives "", which differs from a list holding one empty piece, "[]".
std::string joined(const std::list<std::string>& pieces) {
    std::string text;
    for (const auto& piece : pieces) text += "[" + piece + "]";
    return text;
}

TEST(MakeStringCombine, JoinsInOrderAndTreatsNullAsEmpty) {
    // The first argument is the number of strings that follow it.
    EXPECT_EQ(MakeStringCombine(2, "res/Sound/Public/SE/", "Ok"), "res/Sound/Public/SE/Ok");
    // The null adds nothing and does not end the list either, since "c" behind it is still joined.
    EXPECT_EQ(MakeStringCombine(3, "a", static_cast<const char*>(nullptr), "c"), "ac");
    EXPECT_EQ(MakeStringCombine(0), "");
}

// A text with n delimiters gives n + 1 pieces in order, empty ones included: " 3 7" holds two
// spaces and gives three pieces, the first of them empty. A delimiter of two characters is matched
// as a unit, and an empty delimiter leaves the text in one piece.
TEST(StringParse, AlwaysOneMorePieceThanDelimiters) {
    struct Case {
        const char* text;
        const char* delimiter;
        const char* pieces;
    };
    const Case cases[] = {
        {"", " ", "[]"},           {"a", " ", "[a]"},    {" 3 7", " ", "[][3][7]"},
        {"a  b", " ", "[a][][b]"}, {"a ", " ", "[a][]"}, {"x--y--", "--", "[x][y][]"},
        {"abc", "", "[abc]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(stringParse(c.text, c.delimiter)), c.pieces) << "text '" << c.text << "'";
    }
}

// The value moves toward zero by rate times dt, and only the call that arrives there returns true.
// From -0.5 a step of 0.2 leaves -0.3 and gives false; from -0.1 the same step would pass zero, so
// the value stops at 0 and the call gives true.
TEST(KillValue, StepsTowardZeroAndReportsTheStepThatReachesIt) {
    struct Case {
        float value, rate, dt;
        bool result;
        float after;
    };
    const Case cases[] = {
        {0.5f, 1, 1, true, 0},  // overshoot clamps to zero
        {0, 1, 1, false, 0},    // already zero
        {-0.5f, 1, 0.2f, false, -0.3f},
        {-0.1f, 1, 0.2f, true, 0},
        {1, 0.5f, 1, false, 0.5f},
        {1, -1, 1, false, 2},  // a negative rate moves away
    };
    for (const Case& c : cases) {
        // A copy, because killValue writes through its first argument and the rows are const.
        float value = c.value;
        EXPECT_EQ(killValue(value, c.rate, c.dt), c.result) << "from " << c.value;
        // Compared with a tolerance, since tenths such as 0.2 and 0.3 have no exact float form.
        EXPECT_NEAR(value, c.after, 1e-6) << "from " << c.value;
    }
}

// One second at 60 frames per second runs out after about 60 calls. The loop goes on to 100 so
// that the remaining calls meet a value already at zero and must return false, which lets a caller
// hang a one-time event on the result.
TEST(KillValue, ACountdownReportsZeroExactlyOnce) {
    float left = 1.0f;
    int reports = 0;
    for (int frame = 0; frame < 100; ++frame) reports += killValue(left, 1, 1.0f / 60) ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(left, 0);
}

// A rectangle is given as x, y, width and height. 20 x 20 at (10, 10) has its centre at (20, 20);
// doubled to 40 x 40 round that centre, its origin moves to (0, 0).
TEST(GetScaledRect, KeepsTheCentre) {
    EXPECT_EQ(getScaledRect(engine::Rect(10, 10, 20, 20), 2), engine::Rect(0, 0, 40, 40));
    EXPECT_EQ(getScaledRect(engine::Rect(0, 0, 40, 20), 0.5f), engine::Rect(10, 5, 20, 10));
}

// Abbreviated numbers get two decimals that are cut, not rounded: 1005 gives "1.00k", and 999999
// gives "999.99k" rather than spilling over into "1000.00k". With keepThousands, numbers below a
// million stay grouped, as in "1,234", and only millions are shortened.
TEST(ConvHumanReading, FormatsGroupedAndAbbreviated) {
    struct Case {
        long long value;
        bool abbreviate, keepThousands;
        const char* text;
    };
    // The last row is the smallest long long, written as a subtraction because its magnitude does
    // not fit the type. Code that negated the value before formatting it would overflow there.
    const Case cases[] = {
        {0, false, false, "0"},
        {999, false, false, "999"},
        {1000, false, false, "1,000"},
        {1000567, false, false, "1,000,567"},
        {-1234, false, false, "-1,234"},
        {1234567, true, false, "1.23m"},
        {1050000, true, false, "1.05m"},
        {2500000000LL, true, false, "2,500.00m"},
        {1234, true, false, "1.23k"},
        {1050, true, false, "1.05k"},
        {1005, true, false, "1.00k"},
        {999999, true, false, "999.99k"},
        {999, true, false, "999"},
        {1234, true, true, "1,234"},
        {1234567, true, true, "1.23m"},
        {-1234567, true, false, "-1.23m"},
        {-9223372036854775807LL - 1, false, false, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convHumanReading(c.value, c.abbreviate, c.keepThousands), c.text) << c.value;
    }
}

// The length counts bytes, not characters: the kana takes 3 and the emoji 4, together 7.
TEST(Utf8Length, CountsBytesOfValidText) {
    EXPECT_EQ(utf8_length(""), 0);
    EXPECT_EQ(utf8_length("abc"), 3);
    EXPECT_EQ(utf8_length("\xE3\x81\x82\xF0\x9F\x98\x80"), 7);  // a kana and an emoji
}

TEST(Utf8Length, ThrowsWithTheReason) {
    struct Case {
        const char* text;
        const char* message;
    };
    // 0xE3 opens a sequence of three bytes, so alone it is too short. 0xFF can start no sequence,
    // and 0x80 is a continuation byte without a lead. The last text is written as two literals
    // because a hex escape swallows every hex digit that follows, and "a" is one.
    const Case cases[] = {
        {"\xE3", "utf8_length: string too short"},
        {"\xFF", "utf8_length: invalid UTF-8"},
        {"\x80", "utf8_length: invalid UTF-8"},
        {"\xE3\x81"
         "a",
         "utf8_length: expected continuation byte"},
    };
    for (const Case& c : cases) {
        try {
            (void)utf8_length(c.text);
            // Reached only when the call returns, since a throw leaves the block at once.
            ADD_FAILURE() << "no throw for " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Touching counts as a hit, so a distance equal to the radius gives true. The centre (111, 0) lies
// on the endless line through the segment but 11 away from its end, and must miss with radius 10.
// In the zero-length row the point is only about 7.07 away, yet the answer is false: such a
// segment is not judged by its distance.
TEST(CheckCircleContainsLine, TestsTheClosestPointOfTheSegment) {
    struct Case {
        engine::Vec2 centre;
        float radius;
        engine::Vec2 start, end;
        bool result;
    };
    const Case cases[] = {
        {{50, 10}, 10, {0, 0}, {100, 0}, true},  // touches the middle
        {{50, 11}, 10, {0, 0}, {100, 0}, false},
        {{110, 0}, 10, {0, 0}, {100, 0}, true},  // beyond the end: distance to the end point
        {{111, 0}, 10, {0, 0}, {100, 0}, false},
        {{0, 0}, 10, {5, 5}, {5, 5}, false},  // zero-length segment
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkCircleContainsLine(c.centre, c.radius, c.start, c.end), c.result)
            << c.centre.x << "," << c.centre.y;
    }
}

// A syntax error, an empty file and a missing file give the same null value and no exception, so a
// caller has one failure to test for.
TEST(ReadJsonFromFile, ParsesOrGivesNull) {
    testing_support::Harness harness;
    testing_support::TempDir dir;
    dir.write("good.json", R"({"max_enemy": 6})");
    dir.write("bad.json", R"({"max_enemy": )");
    dir.write("empty.json", "");
    EXPECT_EQ(readJsonFromFile(dir.path() + "good.json")["max_enemy"].int_value(), 6);
    EXPECT_TRUE(readJsonFromFile(dir.path() + "bad.json").is_null());
    EXPECT_TRUE(readJsonFromFile(dir.path() + "empty.json").is_null());
    EXPECT_TRUE(readJsonFromFile(dir.path() + "missing.json").is_null());
}

using engine::Json;

TEST(ApplyTranslation, ReplacesOnlyTextsThatStillMatchAndNothingElse) {
    const Json content = Json::parse(R"({
        "flow": [{"name": "ミラ", "text": "おはよう"}, {"text": "またね", "wait": 2}, {"text": "新しい行"}],
        "a/b": {"~": "記号"},
        "count": 3
    })");
    // Each key is a JSON pointer, "ja" is the text the translation was made from and "en" its
    // replacement. In "/a~1b/~0" the escapes ~1 and ~0 stand for "/" and "~", so it names the
    // member "~" inside "a/b". The entry for "/flow/1/text" was made from another sentence and
    // must not be shown for the present one.
    const Json translation = Json::parse(R"({"texts": {
        "/flow/0/name": {"ja": "ミラ", "en": "Mira"},
        "/flow/0/text": {"ja": "おはよう", "en": "Morning!"},
        "/flow/1/text": {"ja": "さようなら", "en": "Goodbye"},
        "/flow/2/text": {"ja": "新しい行", "en": ""},
        "/flow/9/text": {"ja": "ない", "en": "Nothing here"},
        "/count": {"ja": "3", "en": "three"},
        "/a~1b/~0": {"ja": "記号", "en": "Sign"},
        "/flow/1/wait": {"ja": 2, "en": "two"}
    }})");
    const Json result = applyTranslation(content, translation);
    EXPECT_EQ(result["flow"][0]["name"].string_value(), "Mira");
    EXPECT_EQ(result["flow"][0]["text"].string_value(), "Morning!");
    EXPECT_EQ(result["flow"][1]["text"].string_value(), "またね");    // the original changed since
    EXPECT_EQ(result["flow"][2]["text"].string_value(), "新しい行");  // not translated yet
    EXPECT_EQ(result["a/b"]["~"].string_value(), "Sign");             // escaped pointer tokens
    EXPECT_EQ(result["count"], Json(3));                              // only strings change
    // Here "ja" is the number 2 and does equal the content, but the value stays: being a string is
    // a condition of its own beside the match.
    EXPECT_EQ(result["flow"][1]["wait"], Json(2));
    // "/flow/9/text" points past the end of the array and must not add a step to it.
    EXPECT_EQ(result["flow"].array_items().size(), 3u);
    // A translation that is not one leaves the content as it is.
    EXPECT_EQ(applyTranslation(content, Json::parse("[1, 2]")), content);
    EXPECT_EQ(applyTranslation(content, Json()), content);
}

TEST(ReadJsonFromFile, InEnglishAppliesTheTranslationBesideTheFile) {
    testing_support::Harness harness;
    testing_support::TempDir dir;
    dir.write("talk.json", R"({"text": "こんにちは"})");
    dir.write("talk.en.json", R"({"texts": {"/text": {"ja": "こんにちは", "en": "Hello"}}})");
    dir.write("broken.json", R"({"text": "こんにちは"})");
    dir.write("broken.en.json", R"({"texts": )");
    // Read before the language is set: in Japanese the translation beside the file plays no part.
    EXPECT_EQ(readJsonFromFile(dir.path() + "talk.json")["text"].string_value(), "こんにちは");
    setCurrentLanguage(GameLanguage::English);
    EXPECT_EQ(readJsonFromFile(dir.path() + "talk.json")["text"].string_value(), "Hello");
    // A translation that does not parse costs only the English; the content itself is still
    // returned.
    EXPECT_EQ(readJsonFromFile(dir.path() + "broken.json")["text"].string_value(), "こんにちは");
    // ".en" goes in front of the extension and the folder stays the same.
    EXPECT_EQ(translationPathFor("json/Scenario/prologue1.json"), "json/Scenario/prologue1.en.json");
}

}  // namespace
