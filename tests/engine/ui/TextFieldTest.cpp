// Single-line text fields: the length limit in characters, the input method
// attached and detached, the fixed size with centred text, the placeholder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TextInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"

namespace {

using engine::TextField;
using engine::TextInput;
using testing_support::Harness;

// Creates text fields in an empty scene and feeds them through the TextInput singleton, as a
// keyboard would, or through taps. Inserted text reaches the field that is attached at that
// moment, so a test attaches or taps a field before typing. Results are read from the field's
// string, its attach and detach flags, its events and the label that draws it. The singleton and
// the default font are shared by the whole process, so the fixture puts both back after each test.
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RenderHarness::addSystemFontPaths();
        engine::Label::setDefaultSystemFont("ipaexg.ttf");
        scene_ = harness_.runEmptyScene();
    }
    // Without this, the next test would start with this one's input state and font.
    void TearDown() override {
        TextInput::destroyInstance();
        engine::Label::setDefaultSystemFont("fonts/arial.ttf");
    }
    // A 260 x 55 field with its bottom-left corner at (100, 500), text
    // centred, at most three characters: the name-input field.
    TextField* addNameField() {
        TextField* field = TextField::create("", "MTLmr3m.ttf", 40);
        field->setTextColor({0, 0, 0, 255});
        field->setMaxLengthEnabled(true);
        field->setMaxLength(3);
        // An adapting field takes its size from its text, so adapting is switched off for the 260
        // x 55 size to hold.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize({260, 55});
        field->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        field->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
        field->setAnchorPoint(engine::Vec2::ZERO);
        field->setPosition(100, 500);
        // The scene keeps the field alive from here. The returned pointer is good only until the
        // field is removed and a frame has passed.
        scene_->addChild(field);
        return field;
    }
    Harness harness_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(TextFieldTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        const char* name;
        int max;
        const char* start;
        std::vector<const char*> typed;
        const char* expected;
    };
    const Case cases[] = {
        {"a longer Japanese name is cut", 3, "", {"山田太郎"}, "山田太"},
        {"typing in pieces", 3, "", {"ab", "cde"}, "abc"},
        {"a full field takes nothing more", 3, "デフォ", {"x", "名"}, "デフォ"},
        {"four-byte characters", 3, "", {"😀😀😀😀"}, "😀😀😀"},
        {"mixed widths", 4, "", {"aé名😀b"}, "aé名😀"},
        {"control characters are dropped",
         5,
         "",
         {"a\tb\x7f"
          "c"},
         "abc"},
        {"no limit", -1, "", {"山田太郎花子"}, "山田太郎花子"},
    };
    for (const Case& c : cases) {
        TextField* field = addNameField();
        // Replaces the limit of 3 set by the helper. With -1 the text is not cut, although the
        // limit is still enabled.
        field->setMaxLength(c.max);
        field->setString(c.start);
        ASSERT_TRUE(field->attachWithIME()) << c.name;
        // In the "typing in pieces" row, "ab" fills two of three places, so only the "c" of "cde"
        // gets in.
        for (const char* text : c.typed) TextInput::getInstance().insertText(text);
        EXPECT_EQ(field->getString(), c.expected) << c.name;
        // Leaving the scene also detaches the field, so the next row starts with nothing attached.
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, SetStringAndANewLimitObeyTheLimitToo) {
    TextField* field = addNameField();
    // Each of these characters takes three bytes in UTF-8. The three that are kept fill nine
    // bytes, yet the length reported is 3.
    field->setString("あいうえお");
    EXPECT_EQ(field->getString(), "あいう");
    EXPECT_EQ(field->getStringLength(), 3u);
    // A lower limit cuts the text already there at once, without waiting for the next input.
    field->setMaxLength(2);
    EXPECT_EQ(field->getString(), "あい");
    // The stored limit of 2 no longer applies once the switch is off, so all five characters stay.
    field->setMaxLengthEnabled(false);
    field->setString("あいうえお");
    EXPECT_EQ(field->getStringLength(), 5u);
}

TEST_F(TextFieldTest, BackspaceRemovesWholeCharacters) {
    TextField* field = addNameField();
    field->setString("a名😀");
    field->attachWithIME();
    std::vector<std::string> seen;
    // The text is 1 + 3 + 4 bytes long, and the deletions take 4, 3 and 1 of them. The fourth
    // meets an empty field and must leave it empty.
    for (int i = 0; i < 4; ++i) {
        TextInput::getInstance().deleteBackward();
        seen.push_back(field->getString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a名", "a", "", ""}));
}

TEST_F(TextFieldTest, APressAttachesAndAPressElsewhereOrAnotherFieldDetaches) {
    TextField* family = addNameField();
    TextField* given = addNameField();
    // The fields now span x 100..360 and 400..660, so x 200 hits the first, x 500 the second, and
    // (50, 50) neither.
    given->setPosition(400, 500);
    std::string events;
    family->addEventListener([&events](engine::Ref*, TextField::EventType type) {
        // Indexed by the enum's value, so the words must stay in the order of EventType.
        const char* names[] = {"attach", "detach", "insert", "delete"};
        events += std::string(names[int(type)]) + " ";
    });

    harness_.tap({200, 520});
    EXPECT_TRUE(family->getAttachWithIME());
    EXPECT_FALSE(family->getDetachWithIME());
    TextInput::getInstance().insertText("山");
    harness_.tap({500, 520});  // the other field
    EXPECT_FALSE(family->getAttachWithIME());
    EXPECT_TRUE(family->getDetachWithIME());
    EXPECT_TRUE(given->getAttachWithIME());
    TextInput::getInstance().insertText("花");
    EXPECT_EQ(family->getString(), "山");
    EXPECT_EQ(given->getString(), "花");

    harness_.tap({200, 520});
    harness_.tap({50, 50});  // empty space
    EXPECT_EQ(TextInput::getInstance().getAttached(), nullptr);
    EXPECT_TRUE(family->getDetachWithIME());
    // Only the first field is traced: pressed, typed into, left for the other field, pressed
    // again, left for empty space. The text typed into the other field adds no insert here.
    EXPECT_EQ(events, "attach insert detach attach detach ");
}

TEST_F(TextFieldTest, ReturnAndLeavingTheSceneDetach) {
    TextField* field = addNameField();
    field->attachWithIME();
    // The text before the break is kept, "cd" is dropped, and the field detaches.
    TextInput::getInstance().insertText("ab\ncd");  // a line break ends input
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_TRUE(field->getDetachWithIME());

    field->attachWithIME();
    TextInput::getInstance().endInput();  // Return
    EXPECT_TRUE(field->getDetachWithIME());

    field->attachWithIME();
    // The detach has to happen on removal, before the frame step frees the field. Otherwise the
    // singleton would still point at it when "x" is inserted.
    field->removeFromParent();  // the dialog closed
    EXPECT_EQ(TextInput::getInstance().getAttached(), nullptr);
    harness_.stepFrames(1);  // the field is freed; nothing dangles
    TextInput::getInstance().insertText("x");
}

TEST_F(TextFieldTest, AFixedSizeStaysAndTheTextIsCentredInIt) {
    TextField* field = addNameField();
    engine::Label* renderer = field->getVirtualRenderer();
    ASSERT_NE(renderer, nullptr);
    field->setString("太郎");
    EXPECT_EQ(field->getContentSize(), engine::Size(260, 55));
    // The label needs the whole area of the field, not just the size of its text, or centring
    // would have no room to work in.
    EXPECT_EQ(renderer->getDimensions(), engine::Size(260, 55));
    EXPECT_EQ(renderer->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(renderer->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    // The cursor of the name input measures the text by its glyphs.
    ASSERT_EQ(renderer->getLetterWidths().size(), 2u);
    // Over half the font size of 40, so the widths are real measurements and not zeros.
    EXPECT_GT(renderer->getLetterWidths()[0], 20.0f);
}

TEST_F(TextFieldTest, AnAdaptingFieldIsTheSizeOfItsTextAndShowsThePlaceholderWhenEmpty) {
    TextField* field = TextField::create("name", "MTLmr3m.ttf", 40);
    ASSERT_NE(field, nullptr);
    scene_->addChild(field);
    engine::Label* renderer = field->getVirtualRenderer();
    EXPECT_EQ(renderer->getString(), "name");
    // The placeholder is drawn by the same label as the text, so its string and its colour must
    // both switch once there is text.
    EXPECT_EQ(renderer->getTextColor(), field->getPlaceHolderColor());
    EXPECT_EQ(field->getContentSize(), renderer->getContentSize());
    // Kept as the baseline: eight letters must come out wider than the four of the placeholder.
    float placeholderWidth = field->getContentSize().width;
    field->setTextColor({0, 0, 0, 255});
    field->setString("abcdefgh");
    EXPECT_EQ(renderer->getString(), "abcdefgh");
    EXPECT_EQ(renderer->getTextColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_GT(field->getContentSize().width, placeholderWidth);
}

TEST_F(TextFieldTest, AFontThatCannotBeOpenedFallsBackToTheSystemFont) {
    // A missing font must not make create return null; the field still measures its text and keeps
    // the size asked for.
    TextField* field = TextField::create("x", "fonts/missing.ttf", 30);
    ASSERT_NE(field, nullptr);
    EXPECT_GT(field->getContentSize().width, 0);
    EXPECT_EQ(field->getFontSize(), 30);
}

TEST_F(TextFieldTest, APressHandlerMayRemoveTheField) {
    // A press callback that removed the field freed it, and the field then attached the input method to
    // itself anyway.
    TextField* field = addNameField();
    // The removal runs inside the field's own press handling, so the code after the callback must
    // neither rely on the scene's hold nor go on to attach.
    field->addTouchEventListener([field](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::BEGAN) field->removeFromParent();
    });
    harness_.stepFrames(1);  // only the scene holds it now
    harness_.tap({200, 520});
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(TextInput::getInstance().getAttached(), nullptr);
    TextInput::getInstance().insertText("x");  // reaches nothing
}

}  // namespace
