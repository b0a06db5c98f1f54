/*
 * Pins how JSON is read when the input does not fit: wrong types, absent members, huge numbers,
 * malformed or too deeply nested text. Lookups can be chained without checks in between, because
 * anything absent reads as a null value that can itself be looked into. The free functions such as
 * jsonInt take the fallback from the caller instead. Written text is also parsed again to show
 * that it survives the round trip.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"

using engine::Json;

TEST(Json, ForgivingReadsNeverThrowAndGiveTheAbsentValue) {
    Json doc = Json::parse(R"({"n": 2.9, "neg": -2.9, "s": "x", "a": [1, "two"], "o": {"k": true}})");
    ASSERT_TRUE(doc.is_object());
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would give
    // -3.
    EXPECT_EQ(doc["n"].int_value(), 2);
    EXPECT_EQ(doc["neg"].int_value(), -2);
    EXPECT_TRUE(doc["missing"].is_null());
    EXPECT_TRUE(doc["s"]["member of a string"].is_null());
    EXPECT_TRUE(doc["a"][7].is_null());
    EXPECT_EQ(doc["a"][1].string_value(), "two");
    EXPECT_EQ(doc["s"].int_value(), 0);
    EXPECT_EQ(doc["n"].string_value(), "");
    EXPECT_FALSE(doc["s"].bool_value());
    EXPECT_TRUE(doc["o"].array_items().empty());
    EXPECT_TRUE(doc["o"]["k"].bool_value());
}

TEST(Json, TypedReadersFallBackOnWrongType) {
    Json doc = Json::parse(R"({"i": 7.8, "b": 0, "s": 5, "f": 0.5})");
    EXPECT_EQ(engine::jsonInt(doc, "i", -1), 7);
    EXPECT_EQ(engine::jsonInt(doc, "nope", -1), -1);
    EXPECT_TRUE(engine::jsonBool(doc, "b", true));  // 0 is not a bool
    EXPECT_EQ(engine::jsonString(doc, "s", "d"), "d");
    EXPECT_FLOAT_EQ(engine::jsonFloat(doc, "f", 1), 0.5f);
}

TEST(Json, IntReadsClampHugeNumbersInsteadOfOverflowing) {
    Json doc = Json::parse(R"([1e300, -1e300])");
    // Casting a double outside the range of int is undefined behaviour in C++, so the clamp has to
    // come before the cast.
    EXPECT_EQ(doc[0].int_value(), std::numeric_limits<int>::max());
    EXPECT_EQ(doc[1].int_value(), std::numeric_limits<int>::min());
}

TEST(Json, ParseErrorGivesNull) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "nul"}) {
        std::string error;
        EXPECT_TRUE(Json::parse(text, &error).is_null()) << text;
        // The valid text "null" also parses to a null value, so the error string is what tells a
        // failure apart.
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Json, DumpIsCompactWithSortedKeysAndRoundTrips) {
    Json value(Json::object{{"z", 1}, {"a", Json::array{true, nullptr, 2.5, "q\""}}});
    EXPECT_EQ(value.dump(), R"({"a":[true,null,2.5,"q\""],"z":1})");
    EXPECT_EQ(Json::parse(value.dump()), value);
}

namespace {

// `levels` containers, each opened with `open` and closed with `close`, around `inner`.
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   std::size_t levels) {
    // With "[", "7", "]" and 2 levels the result is "[[7]]"; with 0 levels it is `inner` alone.
    std::string text;
    text.reserve(levels * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < levels; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < levels; ++i) text += close;
    return text;
}

}  // namespace

// Deeply nested text overflowed the stack while it was converted (a save
// holding 18,000 balanced brackets crashed every launch).
TEST(Json, DeeplyNestedTextReadsAsAParseFailureInsteadOfOverflowingTheStack) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    const std::size_t bound = Json::kMaxDepth;
    const Case cases[] = {
        {"arrays at the bound", nested("[", "", "]", bound), true},
        {"objects at the bound", nested("{\"a\":", "1", "}", bound), true},
        {"arrays one past the bound", nested("[", "", "]", bound + 1), false},
        {"objects one past the bound", nested("{\"a\":", "1", "}", bound + 1), false},
        {"100,000 balanced arrays", nested("[", "", "]", 100000), false},
        {"100,000 objects", nested("{\"k\":", "null", "}", 100000), false},
        {"a million unclosed brackets", std::string(1000000, '['), false},
        {"deep inside an object member", "{\"option\":" + nested("[", "", "]", 20000) + "}", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const Json value = Json::parse(c.text, &error);
        // Each case has a container outermost, which is never null once parsed, so a non-null
        // value stands for success.
        EXPECT_EQ(!value.is_null(), c.parses) << c.name << ": " << error;
    }
    // What is read at the bound is the whole structure, and it writes back the same.
    const std::string deepest = nested("[", "7", "]", bound);
    // The texts can be compared directly because dump adds no spaces.
    EXPECT_EQ(Json::parse(deepest).dump(), deepest);
}

TEST(Json, RepeatedKeyKeepsItsLastValue) {
    EXPECT_EQ(Json::parse(R"({"a": 1, "a": 2})")["a"].int_value(), 2);
}
