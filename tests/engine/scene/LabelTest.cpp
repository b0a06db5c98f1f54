// Label layout (wrapping, sizes, alignment) and its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "backend/SdlTextRasterizer.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TextRasterizer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/RenderHarness.h"

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;
using testing_support::Harness;
using testing_support::RenderHarness;

namespace {

// Checks how labels lay out their text and where the drawn ink lands. Layout tests read sizes,
// lines and letter widths straight from a label and need no drawing. Pixel tests put dark text on
// a white layer, draw, and let inkIn find the bounding box of the dark pixels, which is then
// compared with the label's box. The remaining tests look at the label's texture: when it is
// replaced, how large it may grow and how many fonts stay open behind it. Many limits are computed
// from widths the label itself reports, so they don't rest on exact font metrics.
constexpr const char* kLatin = "ipaexg.ttf";
constexpr const char* kRounded = "MTLmr3m.ttf";

class LabelTest : public ::testing::Test {
protected:
    // The fonts are named by bare file name, so their folders must be on the search path before a
    // test creates a label.
    void SetUp() override { RenderHarness::addSystemFontPaths(); }
    // googletest builds a new fixture for each test, so each one starts with its own harness.
    // Tests that read pixels build a RenderHarness on it.
    Harness harness_;
};

// createWithTTF answers a missing font or a zero size with null, while createWithSystemFont falls
// back to the default font set just before the call.
TEST_F(LabelTest, MissingFontGivesNoLabelButSystemFontFallsBack) {
    EXPECT_EQ(Label::createWithTTF("x", "fonts/none.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", kLatin, 0), nullptr);
    Label::setDefaultSystemFont(kLatin);
    Label* fallback = Label::createWithSystemFont("x", "fonts/none.ttf", 20);
    ASSERT_NE(fallback, nullptr);
    EXPECT_GT(fallback->getContentSize().width, 0);
    // The default is set on the class and outlives this test, so it is not left pointing at
    // kLatin.
    Label::setDefaultSystemFont("fonts/arial.ttf");
}

TEST_F(LabelTest, ContentSizeIsTheLaidOutSize) {
    Label* label = Label::createWithTTF("Hello", kLatin, 30);
    ASSERT_NE(label, nullptr);
    // The size of one plain line is the base that the later sizes are compared with.
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_FLOAT_EQ(one.height, label->getLineHeight());
    label->setString("Hello\nHello");
    EXPECT_FLOAT_EQ(label->getContentSize().width, one.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());
    label->enableOutline({0, 0, 0, 255}, 2);
    // An outline of 2 adds 2 on the left and 2 on the right, hence 4. The height grows by the same
    // amount, as the check after the fixed width shows.
    EXPECT_FLOAT_EQ(label->getContentSize().width, one.width + 4);
    label->setDimensions(300, 0);  // fixed width, height follows the text
    // A fixed width is the final width: the outline's 4 is not added on top of 300.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight() + 4);
    label->setDimensions(300, 50);
    EXPECT_EQ(label->getContentSize(), Size(300, 50));
    // Empty text keeps the fixed box but has no picture, so code using getTexture must expect null
    // here.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(300, 50));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, WrapsAtTheWidthGiven) {
    struct Case {
        const char* name;
        const char* font;
        const char* text;
        float width;
        bool breakWithoutSpace;
        std::vector<std::string> lines;  // empty: only check widths
    };
    const Case cases[] = {
        {"words", kLatin, "one two three four five six", 200, true, {}},
        {"japanese",
         kRounded,
         "これは日本語の長い文章で、折り返しを確かめるためのものです。",
         300,
         false,
         {}},
        {"long word split", kLatin, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 150, false, {}},
        {"newlines kept", kLatin, "a\n\nb", 500, true, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithTTF(c.text, c.font, 30);
        ASSERT_NE(label, nullptr);
        label->setLineBreakWithoutSpace(c.breakWithoutSpace);
        label->setMaxLineWidth(c.width);
        EXPECT_LE(label->getContentSize().width, c.width);
        for (float w : label->getLineWidths()) EXPECT_LE(w, c.width);
        if (!c.lines.empty()) {
            EXPECT_EQ(label->getLines(), c.lines);
        }
        // Nothing is lost: the lines hold every non-space character.
        std::string joined;
        for (const auto& line : label->getLines()) joined += line;
        std::string expected;
        for (char ch : std::string(c.text)) {
            if (ch != ' ' && ch != '\n') expected += ch;
        }
        std::string got;
        for (char ch : joined) {
            if (ch != ' ') got += ch;
        }
        EXPECT_EQ(got, expected);
        if (std::string(c.name) != "newlines kept") {
            EXPECT_GT(label->getLines().size(), 1u);
        }
    }
}

TEST_F(LabelTest, WithoutBreakingInsideWordsLinesEndAtSpaces) {
    Label* label = Label::createWithTTF("alpha beta gamma delta", kLatin, 30);
    label->setLineBreakWithoutSpace(false);
    label->setMaxLineWidth(label->getContentSize().width * 0.6f);
    for (const auto& line : label->getLines()) {
        EXPECT_TRUE(line == "alpha beta" || line == "gamma delta" || line == "alpha" ||
                    line == "beta gamma" || line == "delta" || line == "beta" || line == "gamma")
            << line;
    }
}

TEST_F(LabelTest, LengthAndLetterWidthsCountCharacters) {
    Label* label = Label::createWithTTF("あい u", kRounded, 30);
    // The text is 8 bytes in UTF-8 (3 + 3 + 1 + 1) but 4 characters, and the widths have one entry
    // for each character.
    EXPECT_EQ(label->getStringLength(), 4u);
    ASSERT_EQ(label->getLetterWidths().size(), 4u);
    EXPECT_GT(label->getLetterWidths()[0], 0);
    EXPECT_EQ(label->getLetterWidths()[2], 0);  // the space
    // Malformed UTF-8 still lays out, one replacement per bad byte.
    label->setString(std::string("a\xff") + "b");
    // The characters are a, the replacement for the bad byte, and b. The literal is built in two
    // parts because b is a hex digit and would otherwise be read as part of the \xff escape.
    EXPECT_EQ(label->getStringLength(), 3u);
}

// Dark pixels of a label drawn on white: where the ink is.
struct Ink {
    // The bounds start inside out, so minX stays above maxX when no dark pixel is found. Callers
    // test for that before using the box.
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
};

// Scans the rectangle one design point at a time, leaving out x1 and y1, and widens the box around
// each dark pixel. It needs a light background, since an undrawn black area would count as ink.
Ink inkIn(const RenderHarness& render, float x0, float y0, float x1, float y1) {
    Ink ink;
    for (float y = y0; y < y1; y += 1) {
        for (float x = x0; x < x1; x += 1) {
            Color4B c = render.pixelAt({x, y});
            // On black text over white, red below 128 means more than half covered, so faint
            // smoothed edges don't widen the box.
            if (c.r < 128) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

// Characters the font lacks were measured as zero wide while their
// missing-glyph boxes were drawn, so the text spilled out of its label.
// The ink of an Image's columns [from, to).
int inkBetween(const engine::Image& image, int from, int to) {
    int ink = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = std::max(from, 0); x < std::min(to, image.width); ++x) ink += image.at(x, y).a;
    }
    return ink;
}

// A line drawn whole by the font is placed at its fractional advances, a few
// pixels wider than the advances the layout sums: the last letter of an
// English line in the rounded Latin font was cut short, a full stop lost.
TEST_F(LabelTest, ALinePictureHoldsItsLastLetterWhole) {
    engine::FileUtils::getInstance().addSearchPath("/usr/share/fonts/truetype/quicksand/");
    const std::string font = engine::FileUtils::getInstance().fullPathForFilename("Quicksand-Bold.ttf");
    if (font.empty()) GTEST_SKIP() << "the Latin font is not installed";
    for (const int pixels : {23, 30}) {
        for (const std::string line :
             {"Progress can't be saved this session", "The save is a named pipe, not a file."}) {
            SCOPED_TRACE(std::to_string(pixels) + " " + line);
            const engine::Image whole =
                engine::text_rasterizer::renderLine(font, pixels, line, {0, 0, 0, 255}, 0, {0, 0, 0, 0});
            const engine::Image last = engine::text_rasterizer::renderLine(
                font, pixels, line.substr(line.size() - 1), {0, 0, 0, 255}, 0, {0, 0, 0, 0});
            ASSERT_GT(inkBetween(last, 0, last.width), 0);
            const int shown = inkBetween(whole, whole.width - last.width, whole.width);
            EXPECT_NEAR(shown, inkBetween(last, 0, last.width), inkBetween(last, 0, last.width) / 10);
        }
    }
}

// Characters the font lacks were measured as zero wide while their
// missing-glyph boxes were drawn, so the text spilled out of its label.
TEST_F(LabelTest, CharactersTheFontLacksAreMeasuredAsTheyAreDrawn) {
    RenderHarness render(harness_);
    engine::Scene* scene = harness_.runEmptyScene();
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
    Label* label = Label::createWithTTF("\U0001F9F8\U0001F9F8\U0001F9F8a", kRounded, 30);  // no such glyphs
    ASSERT_NE(label, nullptr);
    label->setTextColor({0, 0, 0, 255});
    // With the anchor at the lower left corner the label's box starts exactly at (100, 100), so
    // its right edge is 100 plus the content width.
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    render.draw();
    // The area reaches well past the label on purpose: ink that spills out must be seen to be
    // caught.
    Ink ink = inkIn(render, 50, 50, 650, 250);
    ASSERT_LT(ink.minX, ink.maxX) << "no text drawn";
    // The 2 points are slack for smoothed edges, far less than one glyph at size 30.
    EXPECT_LE(ink.maxX, 100 + label->getContentSize().width + 2);
    EXPECT_GT(label->getLetterWidths()[0], 0);
}

// A run of Latin text was drawn as one string, laid out with the font's
// unrounded advances, wider than the line was measured: in the rounded Latin
// font forty full stops came to nineteen points more, and the letter after
// them was cut off at the edge of the label's picture. Each letter now lands
// where its measured advance says, so it is drawn whole and in its place.
TEST_F(LabelTest, ALetterAfterALongLatinRunIsDrawnWholeWhereItWasMeasured) {
    engine::FileUtils::getInstance().addSearchPath("/usr/share/fonts/truetype/quicksand/");
    RenderHarness render(harness_);
    // The ink of the label's last letter, above the full stops' height, from
    // where the layout puts that letter.
    auto lastLetterInk = [&](const std::string& text) {
        engine::Scene* scene = harness_.runEmptyScene();
        scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
        Label* label = Label::createWithTTF(text, "Quicksand-Bold.ttf", 30);
        EXPECT_NE(label, nullptr) << "the Latin font (fonts-quicksand) is missing";
        if (!label) return Ink();
        label->setTextColor({0, 0, 0, 255});
        label->setAnchorPoint({0, 0});
        label->setPosition(20, 100);
        scene->addChild(label);
        render.draw();
        float start = 20;
        const auto& widths = label->getLetterWidths();
        for (size_t i = 0; i + 1 < widths.size(); ++i) start += widths[i];
        const Size size = label->getContentSize();
        Ink ink =
            inkIn(render, start - 1, 100 + size.height * 0.55f, 20 + size.width + 40, 100 + size.height);
        ink.minX -= start;
        ink.maxX -= start;
        return ink;
    };
    const Ink alone = lastLetterInk("W");
    ASSERT_LT(alone.minX, alone.maxX) << "no letter drawn";
    const Ink after = lastLetterInk(std::string(40, '.') + "W");
    EXPECT_NEAR(after.minX, alone.minX, 1.5f);
    EXPECT_NEAR(after.maxX, alone.maxX, 1.5f);
}

// Marks stacked over a letter reach past the font's height: the line was
// drawn in a picture one line high, so the marks filled it and the letters
// below them were cut off (a player's name in the story's dialog lost its
// letters). Each line now takes its real height and the lines below move down.
TEST_F(LabelTest, MarksStackedOverALetterMakeTheirLineTallerAndKeepItsLetters) {
    RenderHarness render(harness_);
    engine::Scene* scene = harness_.runEmptyScene();
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
    const std::string marks = "\u0301\u0302\u0303\u0304\u0306\u0307\u0301\u0302";
    Label* label = Label::createWithTTF("HA" + marks + "H\nHHH", kRounded, 30);
    ASSERT_NE(label, nullptr);
    const float line = label->getLineHeight();
    ASSERT_EQ(label->getLineTops().size(), 2u);
    EXPECT_GT(label->getLineTops()[1], line + 5) << "the marked line takes more room";
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineTops()[1] + line);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    render.draw();
    const float top = 100 + label->getContentSize().height;
    // The first line's letters sit in the lowest line height of its room.
    const float lettersBottom = top - label->getLineTops()[1];
    const Ink letters = inkIn(render, 100, lettersBottom + 2, 100 + label->getContentSize().width,
                              lettersBottom + line * 0.6f);
    // Three letters wide, not just the narrow stack of marks over one.
    EXPECT_GT(letters.maxX - letters.minX, 2 * label->getLetterWidths()[0])
        << "the first line's letters are drawn";
    const Ink second = inkIn(render, 100, 100, 100 + label->getContentSize().width, 100 + line * 0.6f);
    EXPECT_LT(second.minX, second.maxX) << "the second line is drawn below";
}

TEST_F(LabelTest, DrawnTextStaysInsideItsBoxAndFollowsAlignment) {
    RenderHarness render(harness_);
    struct Case {
        const char* name;
        TextHAlignment h;
        TextVAlignment v;
    };
    const Case cases[] = {
        {"left top", TextHAlignment::LEFT, TextVAlignment::TOP},
        {"centre centre", TextHAlignment::CENTER, TextVAlignment::CENTER},
        {"right bottom", TextHAlignment::RIGHT, TextVAlignment::BOTTOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the previous label out of the picture.
        engine::Scene* scene = harness_.runEmptyScene();
        scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
        Label* label = Label::createWithTTF("wrap these words please", kLatin, 30, Size(200, 200), c.h, c.v);
        label->setTextColor({0, 0, 0, 255});
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 100);
        scene->addChild(label);
        render.draw();
        // The label's box runs from 100 to 300 on both axes, and the scan goes 50 beyond it on
        // each side to catch text drawn outside.
        Ink ink = inkIn(render, 50, 50, 350, 350);
        ASSERT_LT(ink.minX, ink.maxX) << "no text drawn";
        EXPECT_GE(ink.minX, 100);
        EXPECT_LE(ink.maxX, 300);
        EXPECT_GE(ink.minY, 100);
        EXPECT_LE(ink.maxY, 300);
        float middleX = (ink.minX + ink.maxX) / 2;
        float middleY = (ink.minY + ink.maxY) / 2;
        if (c.h == TextHAlignment::LEFT) {
            EXPECT_LT(ink.minX, 110);
        }
        // The ink's middle may be up to 15 off the box's middle at 200, as glyphs don't fill their
        // lines evenly.
        if (c.h == TextHAlignment::CENTER) {
            EXPECT_NEAR(middleX, 200, 15);
        }
        if (c.h == TextHAlignment::RIGHT) {
            EXPECT_GT(ink.maxX, 285);
        }
        // y points up, so text at the top shows in a high maxY and text at the bottom in a low
        // minY.
        if (c.v == TextVAlignment::TOP) {
            EXPECT_GT(ink.maxY, 280);
        }
        if (c.v == TextVAlignment::CENTER) {
            EXPECT_NEAR(middleY, 200, 15);
        }
        if (c.v == TextVAlignment::BOTTOM) {
            EXPECT_LT(ink.minY, 120);
        }
    }
}

TEST_F(LabelTest, OutlineSurroundsTheText) {
    RenderHarness render(harness_);
    engine::Scene* scene = harness_.runEmptyScene();
    Label* label = Label::createWithTTF("I", kLatin, 80);
    label->setTextColor({255, 0, 0, 255});
    label->enableOutline({255, 255, 255, 255}, 4);
    label->setPosition(200, 200);
    scene->addChild(label);
    render.draw();
    // Along a row through the stem: white, then red, then white again.
    std::string runs;
    for (float x = 150; x < 250; x += 1) {
        Color4B c = render.pixelAt({x, 200});
        // W is the outline, R the fill and a dot the dark background. Blended edge pixels match
        // none of these and become 0. For example, red 255 with green 120 is neither white nor
        // red.
        char kind = c.r > 200 && c.g > 200 ? 'W' : c.r > 200 && c.g < 60 ? 'R' : c.r < 40 ? '.' : 0;
        // A letter is added only when the kind changes, and blended pixels are skipped, so many
        // pixels of one colour shrink to one letter.
        if (kind && (runs.empty() || runs.back() != kind)) runs += kind;
    }
    EXPECT_EQ(runs, ".WRW.");
}

TEST_F(LabelTest, SettingUnchangedPropertiesDoesNotRenderTheTextAgain) {
    // Setters called with the values a label already had re-rasterised its text on the next draw.
    Label* label = Label::createWithTTF("steady", kLatin, 30, Size(200, 60), TextHAlignment::CENTER,
                                        TextVAlignment::CENTER);
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setMaxLineWidth(180);
    engine::RefPtr<engine::Texture2D> first = label->getTexture();
    ASSERT_NE(first, nullptr);
    struct Step {
        const char* name;
        void (*apply)(Label*);
    };
    const Step unchanged[] = {
        {"string", [](Label* l) { l->setString("steady"); }},
        {"alignment", [](Label* l) { l->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER); }},
        {"horizontal", [](Label* l) { l->setHorizontalAlignment(TextHAlignment::CENTER); }},
        {"vertical", [](Label* l) { l->setVerticalAlignment(TextVAlignment::CENTER); }},
        {"dimensions", [](Label* l) { l->setDimensions(200, 60); }},
        {"content size", [](Label* l) { l->setContentSize(Size(200, 60)); }},
        {"outline",
         [](Label* l) {
             l->enableOutline({0, 0, 0, 255}, 2);
         }},
        {"max line width", [](Label* l) { l->setMaxLineWidth(180); }},
        {"break without space", [](Label* l) { l->setLineBreakWithoutSpace(true); }},
        {"font", [](Label* l) { l->setTTFFont(kLatin, 30); }},
        {"text colour",
         [](Label* l) {
             l->setTextColor({255, 255, 255, 255});
         }},
    };
    for (const Step& step : unchanged) {
        SCOPED_TRACE(step.name);
        step.apply(label);
        EXPECT_EQ(label->getTexture(), first.get());
    }
    // A real change still renders anew.
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    EXPECT_NE(label->getTexture(), first.get());
}

TEST_F(LabelTest, WordCarriedToTheNextLineIsSplitWhenItStillOverflows) {
    // A word moved down whole to a new line was never checked again and could overflow the width.
    Label* probe = Label::createWithTTF("ilW", kLatin, 30);
    ASSERT_NE(probe, nullptr);
    // The widths are measured rather than assumed, so the line limit below can be placed exactly
    // between fitting and overflowing.
    const float i = probe->getLetterWidths()[0];
    const float l = probe->getLetterWidths()[1];
    const float w = probe->getLetterWidths()[2];
    probe->setString("i i");
    // getLetterWidths reports 0 for a space, so its real width is taken from a whole line: the
    // width of "i i" less its two letters.
    const float space = probe->getLineWidths()[0] - 2 * i;
    // The l's with the W must exceed the limit of i + space + l's + 0.5. That holds only if W is
    // wider than i + space + 0.5, and asking for 1 leaves some margin.
    ASSERT_GT(w, i + space + 1) << "the fixture needs a W wider than 'i '";
    // "i lll...lW": "i " plus the l's fill the width exactly; the l's with the W do not.
    const int count = 8;
    // The extra 0.5 absorbs rounding, so the eight l's after "i " still fit.
    const float width = i + space + float(count) * l + 0.5f;
    Label* label = Label::createWithTTF("i " + std::string(count, 'l') + "W", kLatin, 30);
    label->setLineBreakWithoutSpace(false);
    label->setMaxLineWidth(width);
    for (float lineWidth : label->getLineWidths()) EXPECT_LE(lineWidth, width);
    std::string joined;
    for (const auto& line : label->getLines()) joined += line + "|";
    // The W overflows the first line, so the whole word moves down. It is still too wide there, so
    // the W is split off: "i", eight l's, "W". The bars make each line end visible in the
    // comparison.
    EXPECT_EQ(joined, "i|" + std::string(count, 'l') + "|W|");
}

// English is laid out with words kept whole: a line ends at a space or
// after a hyphen, and only a word wider than the whole line is cut.
TEST_F(LabelTest, LaterLabelsTakeTheDefaultsSetForThemWordsWholeAndTheStandInFont) {
    const std::string text = "Hinata's well-known magic wand sparkles brightly today";
    Label* before = Label::createWithTTF(text, kRounded, 30);
    Label::setDefaultLineBreakWithoutSpace(false);
    Label::setFontStandIns({{kRounded, kLatin}});
    Label* label = Label::createWithTTF(text, kRounded, 30);
    Label* plain = Label::createWithTTF(text, kLatin, 30);
    ASSERT_TRUE(before && label && plain);
    EXPECT_EQ(label->getFontFile(), kRounded);
    EXPECT_EQ(label->getLetterWidths(), plain->getLetterWidths());
    EXPECT_NE(before->getLetterWidths(), plain->getLetterWidths());
    Label* byPath =
        Label::createWithTTF(text, engine::FileUtils::getInstance().fullPathForFilename(kRounded), 30);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->getLetterWidths(), plain->getLetterWidths());

    const std::set<std::string> pieces = {"Hinata's", "well-known", "well-",    "known", "magic",
                                          "wand",     "sparkles",   "brightly", "today"};
    for (const float share : {0.2f, 0.3f, 0.45f, 0.6f, 0.8f}) {
        const float width = plain->getContentSize().width * share;
        label->setMaxLineWidth(width);
        EXPECT_GT(label->getLines().size(), 1u) << share;
        for (const std::string& line : label->getLines()) {
            std::istringstream words(line);
            for (std::string word; words >> word;) EXPECT_TRUE(pieces.count(word)) << share << ": " << line;
        }
        for (const float lineWidth : label->getLineWidths()) EXPECT_LE(lineWidth, width + 0.01f) << share;
    }
    // A word wider than a whole line is cut rather than left overflowing.
    label->setString("Supercalifragilistic");
    const float narrow = label->getContentSize().width * 0.4f;
    label->setMaxLineWidth(narrow);
    EXPECT_GT(label->getLines().size(), 1u);
    for (const float lineWidth : label->getLineWidths()) EXPECT_LE(lineWidth, narrow + 0.01f);
}

// Breaking between any two characters split words of kana ("つかいます|か？",
// "残りま|す）") where a line could end between two phrases instead.
TEST_F(LabelTest, JapaneseLinesEndBetweenPhrasesWhereOneFits) {
    struct Case {
        const char* text;
        int characters;  // the line's width
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"「キラキラリップ」をつかいますか？", 14, {"「キラキラリップ」", "をつかいますか？"}},
        {"データをリセットして、はじめから遊びますか？",
         20,
         {"データをリセットして、はじめから", "遊びますか？"}},
        {"（アルバムとアイテムは残ります）", 14, {"（アルバムとアイテムは", "残ります）"}},
        // A phrase too long for a line of its own fills the line and breaks
        // where the strict rules allow, never before the small kana.
        {"ちょっとまってくださいね", 3, {"ちょっ", "とまっ", "てくだ", "さいね"}},
    };
    for (bool breakWithoutSpace : {false, true}) {
        for (const Case& c : cases) {
            Label* label = Label::createWithTTF(c.text, kRounded, 30);
            ASSERT_NE(label, nullptr);
            label->setLineBreakWithoutSpace(breakWithoutSpace);
            label->setMaxLineWidth(30.0f * float(c.characters) + 1);
            EXPECT_EQ(label->getLines(), c.lines) << c.text << " without space " << breakWithoutSpace;
        }
    }
}

TEST_F(LabelTest, JapaneseLinesNeitherStartWithClosingMarksNorEndWithOpeningOnes) {
    // An opening bracket could be left alone at the end of a line, apart from the words it opens.
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"quote", "あいうえおかきくけこ「さしすせそ」たちつてと、なにぬねの。はひふへほ"},
        {"brackets", "あいうえおかきく（けこさしすせそ）たちつてと『なにぬねの』はひふへほ"},
        {"marks", "あいうえおかきくけ、こさしすせそたち。つてとなにぬねのっはひふへほ"},
    };
    const std::vector<std::string> closing = {"、", "。", "」", "』", "）", "っ"};
    const std::vector<std::string> opening = {"「", "『", "（"};
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, kRounded, 30);
        ASSERT_NE(label, nullptr);
        label->setLineBreakWithoutSpace(false);
        // Every width from 6 to 13 characters puts a break next to each mark in turn.
        for (int chars = 6; chars <= 13; ++chars) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(chars) + " characters");
            // At font size 30 a full-width character is taken as 30 wide, and the extra 1 guards
            // against rounding: 6 characters give a limit of 181.
            label->setMaxLineWidth(30.0f * float(chars) + 1);
            const auto& lines = label->getLines();
            // With a single line there would be no break to check.
            ASSERT_GT(lines.size(), 1u);
            for (size_t k = 0; k < lines.size(); ++k) {
                for (const std::string& mark : closing) {
                    // The first line starts where the text starts, not at a break, so the rule
                    // doesn't apply to it.
                    if (k > 0) {
                        // Searching backwards from position 0 can only match at the very start,
                        // which makes this a test for how the line begins.
                        EXPECT_NE(lines[k].rfind(mark, 0), 0u) << "line " << k << " " << lines[k];
                    }
                }
                for (const std::string& mark : opening) {
                    // The marks are several bytes long, so whole strings are compared. The size is
                    // checked first because the unsigned subtraction would wrap round on a shorter
                    // line.
                    bool endsWith = lines[k].size() >= mark.size() &&
                                    lines[k].compare(lines[k].size() - mark.size(), mark.size(), mark) == 0;
                    // The last line ends with the text itself, not at a break, so it is exempt.
                    if (k + 1 < lines.size()) {
                        EXPECT_FALSE(endsWith) << "line " << k << " " << lines[k];
                    }
                }
            }
        }
    }
}

}  // namespace

// A template's "message_font_size" of 30000 made a label try to allocate a
// 36 GB picture and abort; very long or tall text had no bound either.
TEST_F(LabelTest, PictureNeverExceedsTheLargestTexture) {
    const int largest = engine::Texture2D::kMaxSide;
    std::string tall;
    for (int i = 0; i < 4000; ++i) tall += "line\n";
    struct Case {
        const char* name;
        std::string text;
        float fontSize;
        // Left unless a case says otherwise. The last case aligns right, which has to shift its
        // short second line by nearly the whole width of the first.
        TextHAlignment h = TextHAlignment::LEFT;
    };
    const Case cases[] = {
        {"font size 30000", "Hello", 30000},
        {"font size 8000", "Hello", 8000},
        {"4000 lines", tall, 24},
        {"one line of 3000 letters", std::string(3000, 'W'), 24},
        {"right-aligned lines wider than the int range", std::string(1200000, 'W') + "\nW", 30000,
         TextHAlignment::RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero size fixes no box, so only the label's own limits can hold the picture down.
        Label* label = Label::createWithTTF(c.text, kLatin, c.fontSize, Size::ZERO, c.h);
        ASSERT_NE(label, nullptr);
        // The label goes on reporting the size it was asked for, even where it lays out the text
        // smaller.
        EXPECT_FLOAT_EQ(label->getFontSize(), c.fontSize);
        engine::Texture2D* picture = label->getTexture();
        ASSERT_NE(picture, nullptr);
        EXPECT_LE(picture->getPixelsWide(), largest);
        EXPECT_LE(picture->getPixelsHigh(), largest);
    }
    Label* capped = Label::createWithTTF("Hello", kLatin, 30000);
    Label* atTheCap = Label::createWithTTF("Hello", kLatin, float(largest / 4));
    // Equal sizes show that the font used for layout stops growing at a quarter of the largest
    // side, though 30000 was asked for.
    EXPECT_EQ(capped->getContentSize(), atTheCap->getContentSize());
}

TEST_F(LabelTest, TextTallerThanTheLargestTextureShowsItsTopInsideAFixedBox) {
    RenderHarness render(harness_);
    engine::Scene* scene = harness_.runEmptyScene();
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
    std::string tall;
    for (int i = 0; i < 4000; ++i) tall += "WWWW\n";
    Label* label =
        Label::createWithTTF(tall, kLatin, 30, Size(200, 200), TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    render.draw();
    Ink ink = inkIn(render, 50, 50, 350, 350);
    ASSERT_LT(ink.minX, ink.maxX) << "no text drawn";
    EXPECT_GE(ink.minY, 100);
    EXPECT_LE(ink.maxY, 300);
    EXPECT_GT(ink.maxY, 280);  // the first line, at the top of the box
}

// Every font size a label asked for stayed open for the life of the process.
TEST_F(LabelTest, FontsOpenedAtManySizesStayBounded) {
    Label* first = Label::createWithTTF("Hello", kLatin, 10);
    ASSERT_NE(first, nullptr);
    // Taken while the size 10 font has just been used, to compare with the picture made after many
    // other sizes.
    const int firstWidth = first->getTexture()->getPixelsWide();
    // Sizes 11 to 110 ask for 100 more fonts. Each label's texture is fetched as well, so that its
    // text is really rendered at that size.
    for (int size = 11; size < 111; ++size) {
        Label* label = Label::createWithTTF("Hello", kLatin, float(size));
        ASSERT_NE(label, nullptr);
        (void)label->getTexture();
    }
    EXPECT_LE(engine::sdl_text_rasterizer::openFontCount(), engine::sdl_text_rasterizer::kMaxOpenFonts);
    // A font closed to make room opens again when it is next needed.
    first->setTextColor({1, 2, 3, 255});
    ASSERT_NE(first->getTexture(), nullptr);
    // The colour change calls for a new picture, and an equal width shows it was made with the
    // font at size 10 again, not with one of the later sizes.
    EXPECT_EQ(first->getTexture()->getPixelsWide(), firstWidth);
}
