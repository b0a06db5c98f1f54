/*
 * Checks the dialog that adds a text field above the buttons. Templates go through ExDialog with
 * the type set to 1, and the field's background is placed on the panel from the field's own sizes
 * and those of the buttons, with the field filling it. Later tests cover text settings taken from
 * the template and the way touches are shared: a press on the field attaches the keyboard, buttons
 * still act, and nothing reaches the scene below. The text input singleton is destroyed after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "tests/support/Harness.h"
#include "toolkit/ExDialog.h"
#include "toolkit/ModalTextFieldDialog.h"

using engine::Json;
using engine::Node;
using engine::Vec2;
using exDialog::ModalTextFieldDialog;

namespace {

// Formats a box as "x,y wxh", with sizes after the space; the layout test relies on that to cut
// the size out.
std::string box(const Node* node) {
    if (!node) return "none";
    const engine::Rect r = node->getBoundingBox();
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

class TextFieldDialogs : public ::testing::Test {
protected:
    TextFieldDialogs() : scene(harness.runEmptyScene()) {}
    // Runs before the harness member is destroyed, so the next test starts with no field attached.
    ~TextFieldDialogs() override { engine::TextInput::destroyInstance(); }

    // Takes the template by value, so setting the type here leaves a case in a test's table as it
    // was.
    ModalTextFieldDialog* show(Json::object templete) {
        templete["type"] = 1;
        // The cast gives null for another kind of dialog, so a non-null result already proves that
        // type 1 chose the right class.
        return dynamic_cast<ModalTextFieldDialog*>(ExDialog::showDialog(scene, Json(templete)));
    }

    testing_support::Harness harness;
    engine::Scene* scene;
};

TEST_F(TextFieldDialogs, TypeOneGivesTheDefaultFieldAboveTheButton) {
    ModalTextFieldDialog* dialog = show({});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->type, 1);
    EXPECT_EQ(dialog->getLocalZOrder(), 1000000);
    ASSERT_NE(dialog->textFieldBackground, nullptr);
    ASSERT_NE(dialog->textField, nullptr);
    EXPECT_EQ(dialog->panel->getChildByTag(ModalTextFieldDialog::kTextFieldBackgroundTag),
              dialog->textFieldBackground);
    EXPECT_EQ(dialog->textFieldBackground->getChildByTag(ModalTextFieldDialog::kTextFieldTag),
              dialog->textField);
    // 300 x 70 centred on the 500-wide panel; bottom 20 + button y 20 + (70 + 50) / 2.
    EXPECT_EQ(box(dialog->textFieldBackground), "100,100 300x70");
    EXPECT_EQ(dialog->textFieldBackground->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(dialog->textFieldBackground->getOpacity(), 255);
    // The field fills its background exactly, whatever its text.
    EXPECT_EQ(box(dialog->textField), "0,0 300x70");
    EXPECT_FALSE(dialog->textField->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(dialog->textField->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(dialog->textField->getTextVerticalAlignment(), engine::TextVAlignment::CENTER);
    EXPECT_EQ(dialog->textField->getFontSize(), 34);
    EXPECT_EQ(dialog->textField->getTextColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_FALSE(dialog->textField->isMaxLengthEnabled());
    EXPECT_EQ(dialog->textField->getPlaceHolder(), "");
    // The text is there to outgrow a 300-wide field at 34 points; the box stays because the field
    // does not adapt to its content.
    dialog->textField->setString("a long name that keeps going");
    EXPECT_EQ(box(dialog->textField), "0,0 300x70");
}

TEST_F(TextFieldDialogs, TheFieldIsLaidOutFromTheTemplate) {
    struct Case {
        const char* name;
        Json::object templete;
        const char* background;
    };
    // The x of 50 comes from centring: (500 - 400) / 2. Without a button neither its height nor
    // its padding counts, and the bottom is the field's own padding of 20.
    const Case cases[] = {
        {"sized and padded",
         {{"text_field_width", 400}, {"text_field_height", 60}, {"text_field_padding_y", 10}},
         // 10 + 20 + (60 + 50) / 2 = 85
         "50,85 400x60"},
        {"bigger buttons",
         {{"btn_height", 90}, {"btn_padding_y", 30}},
         // 20 + 30 + (70 + 90) / 2 = 130
         "100,130 300x70"},
        {"no button: only the padding", {{"btn1_text", ""}}, "100,20 300x70"},
        {"wrong types keep the defaults",
         {{"text_field_width", "wide"}, {"text_field_padding_y", Json::array{}}},
         "100,100 300x70"},
    };
    for (const Case& c : cases) {
        ModalTextFieldDialog* dialog = show(c.templete);
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(box(dialog->textFieldBackground), c.background) << c.name;
        // Cuts the background's text after the space, leaving its "wxh", and expects the field to
        // have that size at 0,0.
        EXPECT_EQ(
            box(dialog->textField),
            "0,0 " + box(dialog->textFieldBackground).substr(box(dialog->textFieldBackground).find(' ') + 1))
            << c.name;
        // Each case starts without the previous dialog in the scene.
        ExDialog::closeDialog(dialog);
    }
}

TEST_F(TextFieldDialogs, FontColourPlaceholderAndLimitComeFromTheTemplate) {
    ModalTextFieldDialog* dialog = show({{"text_field_placeholder", "name"},
                                         {"text_field_font_size", 28},
                                         {"text_field_font_color", Json::array{10, 20, 30}},
                                         {"text_field_color", Json::array{1, 2, 3, 40}},
                                         {"text_field_max", 3}});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textField->getPlaceHolder(), "name");
    EXPECT_EQ(dialog->textField->getFontSize(), 28);
    // The missing fourth entry leaves the default text colour's alpha of 255.
    EXPECT_EQ(dialog->textField->getTextColor(), engine::Color4B(10, 20, 30, 255))
        << "three entries keep the alpha";
    EXPECT_EQ(dialog->textFieldBackground->getOpacity(), 40);
    EXPECT_TRUE(dialog->textField->isMaxLengthEnabled());
    // Four characters against a limit of 3. The limit counts characters, not bytes: each of these
    // takes three bytes in UTF-8, yet three of them are kept.
    dialog->textField->setString("山田太郎");
    EXPECT_EQ(dialog->textField->getString(), "山田太");

    // A negative limit means none, the same result as leaving the key out.
    ModalTextFieldDialog* unlimited = show({{"text_field_max", -1}});
    EXPECT_FALSE(unlimited->textField->isMaxLengthEnabled());
}

TEST_F(TextFieldDialogs, APressOnTheFieldTakesTheKeyboardAndButtonsStillAct) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claims and counts whatever gets past the dialog, so below must still be 0 at the end.
    listener->onTouchBegan = [&](engine::Touch*) { return ++below > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene);

    ModalTextFieldDialog* dialog = show({});
    int pressed = 0;
    dialog->btn1Callback = [&] { ++pressed; };
    // The middle of the default 300 x 70 background, which the field fills.
    const Vec2 field = dialog->textFieldBackground->convertToWorldSpace(Vec2(150, 35));
    harness.tap(field);
    EXPECT_TRUE(dialog->textField->getAttachWithIME());
    // Text goes in through the singleton and not through the field, so it arrives only if the tap
    // attached this field.
    engine::TextInput::getInstance().insertText("Mika");
    EXPECT_EQ(dialog->textField->getString(), "Mika");

    // One press has two effects: it acts on the button and, being outside the field, detaches the
    // keyboard.
    harness.tap(dialog->panel->convertToWorldSpace(dialog->firstButton->getPosition() + Vec2(75, 25)));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(dialog->textField->getDetachWithIME()) << "a press off the field takes the keyboard away";
    harness.tap(Vec2(5, 5));
    EXPECT_EQ(below, 0) << "the dialog still swallows every touch";

    // Closing while typing leaves nothing attached.
    harness.tap(field);
    ExDialog::closeDialog(dialog);
    harness.stepFrames(1);
    // A pointer still held here would refer to a field whose dialog has been closed, so closing
    // has to detach it first.
    EXPECT_EQ(engine::TextInput::getInstance().getAttached(), nullptr);
}

}  // namespace
