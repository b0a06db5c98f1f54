/*
 * Writes a window placement to a file and reads it back, then reads damaged or partial files
 * against a fallback. Each row starts from a file of its own, so no row sees another's text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/WindowPlacementFile.h"
#include "tests/support/Harness.h"

namespace {

TEST(WindowPlacementFile, WhatIsWrittenIsReadBack) {
    testing_support::Harness harness;
    const std::string path = harness.writablePath() + WindowPlacementFile::kFileName;
    ASSERT_TRUE(WindowPlacementFile::write(path, {900, 700, true}));
    EXPECT_EQ(WindowPlacementFile::read(path, {}), (engine::WindowPlacement{900, 700, true}));
}

// Width and height stand or fall as a pair, while fullscreen is judged alone: a width of 800 with
// no height gives 375 by 667, yet its fullscreen true is kept.
TEST(WindowPlacementFile, ABadFileOrMemberFallsBackMemberByMember) {
    testing_support::Harness harness;
    const std::string path = harness.writablePath() + WindowPlacementFile::kFileName;
    const engine::WindowPlacement fallback{375, 667, false};
    struct Case {
        // Null means no file at all, an empty string an empty file.
        const char* text;
        engine::WindowPlacement expected;
    };
    const Case cases[] = {
        {nullptr, fallback},
        {"", fallback},
        {"{\"width\": 800", fallback},
        {"[800, 600]", fallback},
        {R"({"width": 800, "height": 600})", {800, 600, false}},
        {R"({"fullscreen": true})", {375, 667, true}},
        {R"({"width": 800, "height": 600, "fullscreen": "yes"})", {800, 600, false}},
        // Half a size, a size too small to use or too big to open, a fraction.
        {R"({"width": 800, "fullscreen": true})", {375, 667, true}},
        {R"({"width": 10, "height": 600})", fallback},
        {R"({"width": 800, "height": 1e9})", fallback},
        {R"({"width": 800.5, "height": 600})", fallback},
        {R"({"width": -800, "height": 600})", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        std::remove(path.c_str());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // read() opens it.
        if (c.text) std::ofstream(path) << c.text;
        EXPECT_EQ(WindowPlacementFile::read(path, fallback), c.expected);
    }
}

}  // namespace
