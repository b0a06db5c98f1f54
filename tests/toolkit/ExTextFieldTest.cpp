/*
 * Checks where a text field's cursor sits, when it shows and how it is drawn. The fixture starts
 * an empty scene and adds 260 x 55 fields to it; tests change the text, step a frame and compare
 * the cursor's position with one worked out from the summed letter widths. Touches and typed text
 * come in through the harness and the TextInput singleton, which has to be destroyed between tests
 * so that no attachment carries over. The last test works without the fixture: it draws a cursor
 * on white and reads pixels back.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/input/TextInput.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"
#include "toolkit/ExTextField.h"

using engine::TextHAlignment;
using engine::TextInput;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

constexpr const char* kFont = "fonts/MTLmr3m.ttf";

class CursorField : public ::testing::Test {
protected:
    CursorField() : scene(harness.runEmptyScene()) {}
    // This body runs before the members are destroyed, so the text input goes while the harness
    // still exists.
    ~CursorField() override { TextInput::destroyInstance(); }

    // The name-input field: 260 x 55, bottom-left at (100, 500), text centred.
    ExTextField* addField() {
        ExTextField* field = ExTextField::create("", kFont, 40);
        field->setTextColor({0, 0, 0, 255});
        // With adaptation off the field keeps the box set on the next line instead of taking its
        // text's size. The expected positions rest on that: the centre stays at x 130 and y 27.5
        // whatever the text.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize({260, 55});
        field->setTextHorizontalAlignment(TextHAlignment::CENTER);
        field->setTextVerticalAlignment(TextVAlignment::CENTER);
        field->setAnchorPoint(Vec2::ZERO);
        field->setPosition(100, 500);
        field->setCursorEnable(true);
        scene->addChild(field);
        return field;
    }
    // Takes the widths from the renderer, so the expected positions follow the font's own
    // advances. Read it after the frame that lays the text out.
    static float textWidth(ExTextField* field) {
        const auto& widths = field->getVirtualRenderer()->getLetterWidths();
        return std::accumulate(widths.begin(), widths.end(), 0.0f);
    }

    // Declared before scene because members are initialised in declaration order and the
    // constructor calls the harness to get the scene.
    testing_support::Harness harness;
    engine::Scene* scene;
};

TEST_F(CursorField, TheCursorIsAHiddenChildAboveTheText) {
    ExTextField* field = addField();
    engine::DrawNode* cursor = field->getCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getParent(), field);
    EXPECT_EQ(cursor->getLocalZOrder(), 1000);
    EXPECT_FALSE(cursor->isVisible());
    // The cursor has its shape from the start; showing it is a matter of visibility alone.
    EXPECT_FALSE(cursor->isEmpty());
    EXPECT_EQ(field->getFontSize(), 40);
}

TEST_F(CursorField, TheCursorFollowsTheEndOfTheText) {
    struct Case {
        const char* name;
        const char* text;
        TextHAlignment h;
        TextVAlignment v;
        // Expected x from the summed glyph widths W: centred W / 2 + 130 + 7,
        // left W + 7, right 260 + 7.
        float (*x)(float w);
        // Vertical alignment moves the cursor's centre: 55 / 2 = 27.5 in the middle, half the font
        // size (40 / 2 = 20) at the bottom, and 55 - 20 = 35 at the top.
        float y;
    };
    const Case cases[] = {
        {"centred", "山田", TextHAlignment::CENTER, TextVAlignment::CENTER,
         [](float w) { return w / 2 + 137; }, 27.5f},
        {"left, bottom", "ab", TextHAlignment::LEFT, TextVAlignment::BOTTOM, [](float w) { return w + 7; },
         20},
        {"right, top", "abc", TextHAlignment::RIGHT, TextVAlignment::TOP, [](float) { return 267.0f; }, 35},
        {"empty", "", TextHAlignment::CENTER, TextVAlignment::CENTER, [](float) { return 137.0f; }, 27.5f},
    };
    for (const Case& c : cases) {
        ExTextField* field = addField();
        field->setTextHorizontalAlignment(c.h);
        field->setTextVerticalAlignment(c.v);
        field->setString(c.text);
        harness.stepFrames(1);
        // Empty text counts as width 0 without asking the renderer, which leaves the cursor at 130
        // + 7 = 137 in the centred case.
        const float w = *c.text ? textWidth(field) : 0;
        EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(), c.x(w)) << c.name;
        EXPECT_FLOAT_EQ(field->getCursor()->getPositionY(), c.y) << c.name;
        // The next case puts its field at the same place, so this one is taken away first.
        field->removeFromParent();
    }
}

TEST_F(CursorField, SpacesAndThePlaceholderAddNoWidth) {
    ExTextField* field = addField();
    field->setPlaceHolder("なまえ");
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(), 137) << "the placeholder is not text";
    field->setString("a");
    harness.stepFrames(1);
    const float afterA = field->getCursor()->getPositionX();
    EXPECT_GT(afterA, 137);
    // The trailing space leaves the summed width as it was, so the cursor stays where it was after
    // "a".
    field->setString("a ");
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(), afterA) << "a space has no glyph";
}

TEST_F(CursorField, TypingMovesTheCursorInTheSameFrame) {
    ExTextField* field = addField();
    // The field spans x 100 to 360 and y 500 to 555, so this point is its middle and the tap
    // attaches the keyboard.
    harness.tap({230, 527});
    ASSERT_TRUE(field->getAttachWithIME());
    const float before = field->getCursor()->getPositionX();
    TextInput::getInstance().insertText("山");
    harness.stepFrames(1);
    EXPECT_GT(field->getCursor()->getPositionX(), before);
    // Deleting the single character empties the field again, so the cursor must return exactly to
    // where it started.
    TextInput::getInstance().deleteBackward();
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(), before);
}

// Fixed: a new font size rebuilt the cursor at the field's origin, where it
// stayed until the text's length next changed.
TEST_F(CursorField, ANewFontSizeKeepsTheCursorAfterTheText) {
    ExTextField* field = addField();
    field->setString("山田");
    harness.stepFrames(1);
    field->setFontSize(30);
    harness.stepFrames(1);
    // textWidth now gives the widths at 30 points, so the expected x moves in with the smaller
    // text, while y depends on the 55-high box and stays.
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(), textWidth(field) / 2 + 137);
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionY(), 27.5f);
}

TEST_F(CursorField, APressBlinksTheCursorUntilTheKeyboardGoes) {
    ExTextField* field = addField();
    std::string trace;
    const auto sample = [&] { trace += field->getCursor()->isVisible() ? "|" : "."; };
    harness.touchDown({230, 527});
    sample();  // shown at once
    harness.touchUp({230, 527});
    // Samples fall at 0, 0.25, 0.5, 0.75, 1 and 1.25 s. The ones at 0.5 and 1 s already show the
    // new state, which gives two marks of each kind in turn.
    for (int i = 0; i < 5; ++i) {
        harness.stepSeconds(0.25);
        sample();
    }
    EXPECT_EQ(trace, "||..||") << "0.5 s shown, 0.5 s hidden";

    // A second press restarts the blink instead of adding a second one.
    harness.tap({230, 527});
    EXPECT_EQ(field->getCursor()->getNumberOfRunningActions(), 1u);

    harness.tap({50, 50});  // elsewhere: the keyboard goes
    EXPECT_TRUE(field->getDetachWithIME());
    // Longer than a full 1 s blink, so a blink left running would have shown the cursor again. The
    // action count below rules out catching it in a hidden half.
    harness.stepSeconds(1.2);
    EXPECT_FALSE(field->getCursor()->isVisible());
    EXPECT_EQ(field->getCursor()->getNumberOfRunningActions(), 0u);
}

TEST_F(CursorField, ADisabledCursorNeverShows) {
    ExTextField* field = addField();
    field->setCursorEnable(false);
    harness.tap({230, 527});
    EXPECT_TRUE(field->getAttachWithIME()) << "the field still takes input";
    // One second after a press a running blink would be in its shown half, so the cursor being
    // hidden here is not a matter of timing.
    harness.stepSeconds(1);
    EXPECT_FALSE(field->getCursor()->isVisible());

    field->setCursorEnable(true);
    harness.tap({230, 527});
    EXPECT_TRUE(field->getCursor()->isVisible());
    field->setCursorEnable(true);  // turning it on again stops it until the next press
    EXPECT_FALSE(field->getCursor()->isVisible());
    EXPECT_EQ(field->getCursor()->getNumberOfRunningActions(), 0u);
}

TEST_F(CursorField, ANewCursorColourRebuildsTheCursor) {
    ExTextField* field = addField();
    engine::DrawNode* old = field->getCursor();
    field->setCursorColor(engine::Color4F(1, 0, 0, 1), engine::Color4F(0, 0, 1, 1), 3);
    // The old pointer is compared but not followed, since the rebuild takes that node out of the
    // field.
    EXPECT_NE(field->getCursor(), old);
    EXPECT_EQ(field->getCursor()->getParent(), field);
    EXPECT_EQ(field->getChildrenCount(), 2u) << "the text renderer and one cursor";
    EXPECT_EQ(field->getCursorColor().r, 1);
}

TEST(CursorPicture, AnIBeamAsTallAsTheFontPlusTwo) {
    testing_support::Harness harness;
    testing_support::RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    // White behind an empty field means that a dark pixel near the sampled point can come from the
    // cursor alone.
    auto* back = engine::LayerColor::create({255, 255, 255, 255}, 750, 1334);
    scene->addChild(back);
    ExTextField* field = ExTextField::create("", kFont, 40);
    field->setAnchorPoint(Vec2::ZERO);
    field->setPosition(100, 500);
    field->setCursorEnable(true);
    scene->addChild(field);
    harness.stepFrames(1);
    // Shown by hand, without a press, so no blink can hide it before the picture is taken. The
    // position is set after the stepped frame, and no further frame is stepped before drawing.
    field->getCursor()->setVisible(true);
    field->getCursor()->setPosition(300, 100);  // at (400, 600) on the screen
    render.draw();
    render.readBack();
    // Offsets are from the cursor's own position, which is the middle of the stem.
    const auto dark = [&](float x, float y) { return render.pixelAt(Vec2(400 + x, 600 + y)).r < 100; };
    EXPECT_TRUE(dark(0, 0)) << "the stem";
    EXPECT_TRUE(dark(0, 15));
    EXPECT_TRUE(dark(0, -15));
    // At 40 points the cursor is 42 tall and reaches 21 either way, so 20.5 lands on a bar and 24
    // is past it. Sideways the bar reaches 0.15 x 40 = 6, so 5 is inside and 9 outside.
    EXPECT_TRUE(dark(5, 20.5f)) << "the top bar reaches 6 points either side";
    EXPECT_TRUE(dark(-5, -20.5f)) << "the bottom bar";
    EXPECT_FALSE(dark(5, 0)) << "nothing beside the stem";
    EXPECT_FALSE(dark(0, 24)) << "nothing above the top bar";
    EXPECT_FALSE(dark(0, -24)) << "nothing below the bottom bar";
    EXPECT_FALSE(dark(9, 20.5f)) << "the bars end at 0.15 of the font size";
}

}  // namespace
