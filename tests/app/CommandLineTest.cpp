/*
 * Checks how a list of argument words becomes the program's options and how a save store is
 * printed as text. The parsing tests look at both results of CommandLine::parse: the returned
 * options, which are empty on refusal, and the error string, which must then hold a message. The
 * dump tests fill the fixture's store and compare the whole printed text, so a change in key
 * order, escaping or number format fails them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/CommandLine.h"
#include "app/SaveDump.h"
#include "tests/common/SaveFixture.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const auto options = CommandLine::parse({"--data-dir", "d", "--resources", "r", "--headless", "--seconds",
                                             "2.5", "--screenshot", "shot.png", "--print-save"},
                                            &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->resourceDir, "r");
    EXPECT_TRUE(options->headless);
    EXPECT_DOUBLE_EQ(*options->seconds, 2.5);
    // A run has one limit at most: with --seconds given, frames stays unset, and giving both
    // options is refused.
    EXPECT_FALSE(options->frames);
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_TRUE(options->printSave);
    EXPECT_EQ(CommandLine::parse({"--frames", "120"}, &error)->frames, 120);
    const auto driven = CommandLine::parse({"--start", "json/Stage/stage_1.json", "--seed", "0", "--clock",
                                            "1767225600", "--input", "script.txt"},
                                           &error);
    ASSERT_TRUE(driven) << error;
    EXPECT_EQ(driven->startPath, "json/Stage/stage_1.json");
    // Zero is a valid seed, unlike zero for --seconds, --frames or --clock.
    EXPECT_EQ(driven->seed, 0);
    EXPECT_DOUBLE_EQ(*driven->clock, 1767225600.0);
    EXPECT_EQ(driven->inputFile, "script.txt");
    EXPECT_FALSE(driven->watch);
    // --watch is accepted only together with a --start path; alone it is refused.
    EXPECT_TRUE(CommandLine::parse({"--watch", "--start", "json/Stage/stage_1.json"}, &error)->watch);
    EXPECT_FALSE(CommandLine::parse({}, &error)->headless);
    EXPECT_FALSE(CommandLine::parse({}, &error)->adStandIns);
    EXPECT_TRUE(CommandLine::parse({"--ad-stand-ins"}, &error)->adStandIns);
    EXPECT_EQ(CommandLine::parse({"--lang", "en", "--autoplay"}, &error)->language, "en");
    EXPECT_EQ(CommandLine::parse({}, &error)->language, "");
}

// --seconds 0 and --frames 0 were accepted and handed to the run loop, where 0
// means "no limit", so a run meant to end at once never ended.
TEST(CommandLine, ZeroSecondsOrFramesIsRefusedRatherThanRunningForever) {
    for (const char* option : {"--seconds", "--frames"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse({option, "0"}, &error)) << option;
        EXPECT_FALSE(error.empty()) << option;
    }
    std::string error;
    // The bound is zero itself: a hundredth of a second still passes, and so does a single frame.
    EXPECT_DOUBLE_EQ(*CommandLine::parse({"--seconds", "0.01"}, &error)->seconds, 0.01);
    EXPECT_EQ(*CommandLine::parse({"--frames", "1"}, &error)->frames, 1);
}

TEST(CommandLine, RefusesWhatItCannotRead) {
    // Each list must hold at least one word, because arguments[0] labels the failures. The
    // language cases show that codes are matched exactly, capitals included.
    const std::vector<std::vector<std::string>> cases = {
        {"--seconds"},
        {"--seconds", "two"},
        {"--seconds", "-1"},
        {"--frames", "1.5"},
        {"--frames", "10", "--seconds", "1"},
        {"--data-dir", ""},
        {"--bogus"},
        {"extra"},
        {"--seed", "-1"},
        {"--seed", "1.5"},
        {"--clock", "0"},
        {"--clock", "soon"},
        {"--start"},
        {"--input", ""},
        {"--watch"},
        {"--lang"},
        {"--lang", "fr"},
        {"--lang", "EN"},
    };
    for (const auto& arguments : cases) {
        // Made anew for each case, so a message left by an earlier refusal cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(CommandLine::parse(arguments, &error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

using SaveDumpTest = SaveFixture;

TEST_F(SaveDumpTest, PrintsOneJsonObjectPerEntryInKeyOrder) {
    EXPECT_EQ(dumpSaveStore(store()), "");
    store().setIntegerForKey("System_Save_velmira", 120);
    store().setStringForKey("System_Save_option_setting", R"({"bgm_onoff":false})");
    store().setStringForKey("System_Save_PLAYER_NAME", "あかり\n\"x\"");
    // Keys come out in byte order, not in the order they were set: after the shared prefix, "P"
    // sorts before "o" and "o" before "v". The stored JSON stays a string with its quotes escaped,
    // and the newline in the name is escaped too, which keeps one entry to one line.
    EXPECT_EQ(dumpSaveStore(store()),
              "{\"key\":\"System_Save_PLAYER_NAME\",\"type\":\"string\",\"value\":\"あかり\\n\\\"x\\\"\"}\n"
              "{\"key\":\"System_Save_option_setting\",\"type\":\"string\",\"value\":\"{\\\"bgm_onoff\\\":"
              "false}\"}\n"
              "{\"key\":\"System_Save_velmira\",\"type\":\"int\",\"value\":120}\n");
}

// Pins a fault: integers from 2^53 on printed as rounded doubles.
TEST_F(SaveDumpTest, PrintsEveryIntegerExactly) {
    // 2^53 + 1 is the first positive integer a double cannot hold: it would print as
    // 9007199254740992 instead of ending in 3. The two limits cover both ends of the range.
    store().setIntegerForKey("a", (std::int64_t(1) << 53) + 1);
    store().setIntegerForKey("b", INT64_MIN);
    store().setIntegerForKey("c", INT64_MAX);
    EXPECT_EQ(dumpSaveStore(store()),
              "{\"key\":\"a\",\"type\":\"int\",\"value\":9007199254740993}\n"
              "{\"key\":\"b\",\"type\":\"int\",\"value\":-9223372036854775808}\n"
              "{\"key\":\"c\",\"type\":\"int\",\"value\":9223372036854775807}\n");
}

}  // namespace
