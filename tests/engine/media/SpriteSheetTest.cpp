// Sprite-sheet descriptions as the game reads them: which frames load and
// which are broken, in a table of hostile numbers.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/SpriteSheet.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"

namespace {

// A sheet of one format-2 frame, "a.png", with the given format value (as
// written, inside its element) and frame rectangle.
std::string sheetText(const std::string& format, const std::string& rect, int frames = 1) {
    std::string entries;
    for (int i = 0; i < frames; ++i) {
        entries += "<key>f" + std::to_string(i) + ".png</key><dict><key>frame</key><string>" +
                   (i == 0 ? rect : "{{0,0},{8,8}}") +
                   "</string><key>sourceSize</key><string>{8,8}</string></dict>";
    }
    return R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)" + entries +
           R"(</dict><key>metadata</key><dict><key>format</key>)" + format +
           R"(<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)";
}

// int(format) was undefined for NaN, 1e10, -1e10 and 3e9, and frames of NaN
// or 1e39 in size were accepted.
TEST(SpriteSheet, HostileNumbersMakeBrokenFramesNeverGuessedOnes) {
    struct Case {
        const char* name;
        std::string format;
        std::string rect;
        bool readable;  // the format
        bool loads;     // the first frame
    };
    const Case cases[] = {
        {"a good frame", "<integer>2</integer>", "{{0,0},{8,8}}", true, true},
        {"format absent", "", "{{0,0},{8,8}}", true, false},  // format 0 reads x/y/width/height keys
        {"format NaN", "<real>nan</real>", "{{0,0},{8,8}}", false, false},
        {"format 1e10", "<real>1e10</real>", "{{0,0},{8,8}}", false, false},
        {"format -1e10", "<real>-1e10</real>", "{{0,0},{8,8}}", false, false},
        {"format 3e9", "<integer>3000000000</integer>", "{{0,0},{8,8}}", false, false},
        {"format 4", "<integer>4</integer>", "{{0,0},{8,8}}", false, false},
        {"format 2.5", "<real>2.5</real>", "{{0,0},{8,8}}", false, false},
        {"width NaN", "<integer>2</integer>", "{{0,0},{nan,8}}", true, false},
        {"width 1e39", "<integer>2</integer>", "{{0,0},{1e39,8}}", true, false},
        {"height 3e9", "<integer>2</integer>", "{{0,0},{8,3e9}}", true, false},
        {"x -1e10", "<integer>2</integer>", "{{-1e10,0},{8,8}}", true, false},
        {"zero width", "<integer>2</integer>", "{{0,0},{0,8}}", true, false},
        {"negative height", "<integer>2</integer>", "{{0,0},{8,-8}}", true, false},
        {"three numbers", "<integer>2</integer>", "{{0,0},{8}}", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteSheet sheet;
        ASSERT_TRUE(sheet.read(sheetText(c.format, c.rect)));
        EXPECT_EQ(sheet.formatReadable(), c.readable);
        ASSERT_EQ(sheet.frames().size(), 1u);
        EXPECT_EQ(sheet.frames()[0].geometry.has_value(), c.loads);
    }
}

TEST(SpriteSheet, TextThatIsNoSheetIsRefused) {
    for (const char* text : {"", "not xml", "<plist><dict><key>metadata</key><dict/></dict></plist>"}) {
        engine::SpriteSheet sheet;
        EXPECT_FALSE(sheet.read(text)) << text;
        EXPECT_TRUE(sheet.frames().empty());
    }
}

// The game loaded 9 of 10 frames where one was broken, and 0 of 10 in format 4.
TEST(SpriteFrameCache, SkipsBrokenFramesAndSheetsInAFormatItCannotRead) {
    testing_support::Harness harness;
    testing_support::RenderHarness::writeSolidPicture("sheet.png", 16, 16, {255, 0, 0, 255});
    auto& files = engine::FileUtils::getInstance();
    files.writeStringToFile(sheetText("<integer>2</integer>", "{{0,0},{nan,8}}", 10), "one-broken.plist");
    files.writeStringToFile(sheetText("<integer>4</integer>", "{{0,0},{8,8}}", 10), "format4.plist");
    auto& cache = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(cache.addSpriteFramesWithFile("one-broken.plist"), 9u);
    EXPECT_EQ(cache.getSpriteFrameByName("f0.png"), nullptr);
    cache.removeSpriteFrames();
    EXPECT_EQ(cache.addSpriteFramesWithFile("format4.plist"), 0u);
}

}  // namespace
