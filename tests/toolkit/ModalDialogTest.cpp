/*
 * Checks how modal dialogs are built from JSON templates, how their buttons react and how template
 * values are read. ExDialog picks the dialog by the template's type and adds it to the parent; the
 * tests then turn the panel's tagged nodes into one line of text and compare that with the layout
 * worked out from the template. Touches go through the harness at points converted from panel to
 * screen coordinates. The last two tests call the value readers directly, without a scene, for
 * colours and numbers of the wrong shape or size.
 */
#include <gtest/gtest.h>

#include "common/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "toolkit/ExDialog.h"
#include "toolkit/ModalDialog.h"
#include "toolkit/ModalTextFieldDialog.h"
#include "toolkit/TempleteValues.h"

using engine::Json;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using exDialog::ModalDialog;

namespace {

// "x,y wxh" of a node's box in its parent, or "none".
std::string box(const Node* node) {
    if (!node) return "none";
    // %g below leaves out trailing zeros, so whole numbers print as "500" and halves as "267.5",
    // and the expected strings can be written by hand.
    const Rect r = node->getBoundingBox();
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// The boxes of the panel's tagged children in tag order. A label sized by its
// text (the title, a caption) is shown by its position, "@x,y", which the
// layout decides; its size comes from the font.
std::string layout(Node* panel) {
    std::string text;
    for (int tag = ModalDialog::kPanelBorderTag; tag <= ModalDialog::kSecondImageTag; ++tag) {
        Node* found = nullptr;
        // Searches depth first, because captions and button images sit inside the buttons and not
        // directly on the panel. It is a std::function so that it can call itself, and the first
        // match for a tag is kept.
        std::function<void(Node*)> search = [&](Node* node) {
            for (Node* child : node->getChildren()) {
                if (!found && child->getTag() == tag) found = child;
                if (!found) search(child);
            }
        };
        search(panel);
        // A missing tag adds nothing to the text, so comparing the whole string also proves which
        // parts are absent.
        if (!found) continue;
        const bool sizedByText = tag == ModalDialog::kTitleTag || tag == ModalDialog::kFirstCaptionTag ||
                                 tag == ModalDialog::kSecondCaptionTag;
        char at[48];
        std::snprintf(at, sizeof at, "@%g,%g", found->getPositionX(), found->getPositionY());
        text += std::to_string(tag) + ":" + (sizedByText ? std::string(at) : box(found)) + " ";
    }
    return text;
}

class Dialogs : public ::testing::Test {
protected:
    Dialogs() : scene(harness.runEmptyScene()) {}

    // Gives null both when no dialog was made and when it is not a ModalDialog.
    ModalDialog* show(const Json& templete) {
        return dynamic_cast<ModalDialog*>(ExDialog::showDialog(scene, templete));
    }
    // A point of the panel in screen coordinates.
    static Vec2 onPanel(ModalDialog* dialog, Vec2 local) { return dialog->panel->convertToWorldSpace(local); }

    // Must come before scene, which the constructor fills from it.
    testing_support::Harness harness;
    engine::Scene* scene;
};

TEST_F(Dialogs, AnEmptyTemplateGivesTheDefaultNotice) {
    ModalDialog* dialog = show(Json::object{});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), 1000000);
    EXPECT_EQ(dialog->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    EXPECT_EQ(dialog->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(dialog->getOpacity(), 100);
    ASSERT_EQ(dialog->panel, dialog->getChildByTag(ModalDialog::kPanelTag));
    // Centred on the 1334-high design: (1334 - 300) / 2 = 517.
    EXPECT_EQ(box(dialog->panel), "125,517 500x300");
    EXPECT_EQ(dialog->panel->getColor(), engine::Color3B(255, 255, 255));
    // A border of 5 all round turns 500 x 300 into 510 x 310 at -5,-5. The button is centred at
    // (500 - 150) / 2 = 175, and its caption at 75,25 is the middle of 150 x 50. The caption comes
    // before its button because the list runs by tag, not by nesting.
    EXPECT_EQ(layout(dialog->panel), "2:-5,-5 510x310 6:@75,25 7:175,20 150x50 ");
    Node* border = dialog->panel->getChildByTag(ModalDialog::kPanelBorderTag);
    EXPECT_EQ(border->getColor(), engine::Color3B(130, 130, 130));
    EXPECT_EQ(border->getOpacity(), 155);
    EXPECT_EQ(dialog->firstButton->getColor(), engine::Color3B(250, 250, 150));
    auto* caption =
        dynamic_cast<engine::Label*>(dialog->firstButton->getChildByTag(ModalDialog::kFirstCaptionTag));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "OK");
    // One line at 22 points; "O" and "K" advance 16 points each in the
    // dialog font, well inside the 150 x 50 button.
    const engine::Size text = caption->getContentSize();
    EXPECT_EQ(text.width, 32);
    EXPECT_EQ(text.height, 22);
    EXPECT_EQ(dialog->secondButton, nullptr);
}

TEST_F(Dialogs, TitleMessageAndTwoButtonsAreLaidOutFromTheTemplate) {
    // The frame border of 0 takes entry 2 out of the layout. The button border of 2 adds entries 8
    // and 12, which stick out by 2 on each side: 150 + 4 by 50 + 4.
    ModalDialog* dialog = show(Json::object{{"width", 600},
                                            {"height", 400},
                                            {"frame_border", 0},
                                            {"title", "Network"},
                                            {"message", "Retry?"},
                                            {"btn2_text", "No"},
                                            {"btn_frame_border", 2},
                                            {"title_font_size", 40}});
    ASSERT_NE(dialog, nullptr);
    // Buttons 150 wide, gap 50: left edges at 225 -/+ 100. Title band 2*20+40 = 80;
    // message box 400 - 80 - (50 + 40) = 230 high, 600 - 60 wide.
    // The title's centre is 20 + 40 / 2 below the top.
    EXPECT_EQ(layout(dialog->panel),
              "4:@300,360 5:30,90 540x230 6:@75,25 7:125,20 150x50 8:-2,-2 154x54 10:@75,25 11:325,20 150x50 "
              "12:-2,-2 154x54 ");
    EXPECT_EQ(dialog->title, "Network");
    EXPECT_EQ(dialog->message, "Retry?");
}

TEST_F(Dialogs, NoButtonsStillLeavesTheButtonBandAndASmallBoxGrowsToTheFont) {
    // An empty btn1_text is how a template asks for no first button; leaving the key out gives
    // "OK".
    ModalDialog* dialog = show(Json::object{{"btn1_text", ""}, {"message", "m"}, {"height", 150}});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->firstButton, nullptr);
    // 150 - 20 - 90 = 40 high box, its top 20 below the panel's.
    EXPECT_EQ(layout(dialog->panel), "2:-5,-5 510x160 5:30,90 440x40 ");
    ModalDialog* small = show(Json::object{{"message", "m"}, {"height", 100}, {"message_font_size", 60}});
    // 100 - 20 - 90 would be -10 high, so the box takes the font size, 60, instead. Its top stays
    // 20 below the panel's, at 80, which puts the bottom at 80 - 60 = 20.
    EXPECT_EQ(box(small->panel->getChildByTag(ModalDialog::kMessageTag)), "30,20 440x60");
}

TEST_F(Dialogs, OnlyTypesZeroAndOneAndANonNullParentShowADialog) {
    EXPECT_EQ(ExDialog::showDialog(scene, Json::object{{"type", 2}}), nullptr);
    EXPECT_EQ(ExDialog::showDialog(scene, Json::object{{"type", -1}}), nullptr);
    EXPECT_EQ(ExDialog::showDialog(nullptr, Json::object{}), nullptr);
    // A string is not converted to a number here: the type falls back to 0 and a dialog is shown.
    EXPECT_NE(ExDialog::showDialog(scene, Json::object{{"type", "1"}}), nullptr)
        << "a wrong type keeps the default";
    EXPECT_NE(
        dynamic_cast<exDialog::ModalTextFieldDialog*>(ExDialog::showDialog(scene, Json::object{{"type", 1}})),
        nullptr);
    // Two of the five calls made a dialog, so the refused ones must have left nothing in the
    // scene.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

// A "type" of 1.5 or 0.5 was truncated to an integer and still showed a dialog.
TEST_F(Dialogs, ANumberTypeOtherThanZeroOrOneShowsNoDialog) {
    struct Case {
        double type;
        bool shows;
    };
    // Cutting off the fraction would turn 0.5 and -0.5 into 0 and 1.5 into 1, all of which would
    // be accepted. 1e300 does not fit an integer at all, so the number has to be compared before
    // any conversion.
    const Case cases[] = {{0.0, true},  {1.0, true},   {1.5, false},
                          {0.5, false}, {-0.5, false}, {1e300, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExDialog::showDialog(scene, Json::object{{"type", c.type}}) != nullptr, c.shows) << c.type;
    }
}

// A "message_font_size" of 30000 made the message label allocate a 36 GB picture.
TEST_F(Dialogs, AHugeMessageFontSizeShowsTheDialogWithoutAHugePicture) {
    ModalDialog* dialog = show(Json::object{{"message", "Hello"}, {"message_font_size", 30000}});
    auto* message = dynamic_cast<engine::Label*>(dialog->panel->getChildByTag(ModalDialog::kMessageTag));
    ASSERT_NE(message, nullptr);
    engine::Texture2D* picture = message->getTexture();
    ASSERT_NE(picture, nullptr);
    // The font size may be as large as the template says, but the picture made for the text must
    // stay within the texture limit on both sides.
    EXPECT_LE(picture->getPixelsWide(), engine::Texture2D::kMaxSide);
    EXPECT_LE(picture->getPixelsHigh(), engine::Texture2D::kMaxSide);
    harness.stepFrames(1);
}

TEST_F(Dialogs, TheGamesStockTemplatesUseImageButtons) {
    struct Case {
        exDialog::eTemplete templete;
        bool secondButton;
        const char* layout;
    };
    // One button sits at (723 - 188) / 2 = 267.5. Two with a gap of 100 take 476, which puts them
    // at (723 - 476) / 2 = 123.5 and 123.5 + 288 = 411.5. Entries 3, 9 and 13 are the images, each
    // as large as the panel or button it covers.
    const Case cases[] = {
        {exDialog::TEMPLETE_OK, false, "3:0,0 723x378 7:267.5,20 188x90 9:0,0 188x90 "},
        {exDialog::TEMPLETE_YES_NO, true,
         "3:0,0 723x378 7:123.5,20 188x90 9:0,0 188x90 11:411.5,20 188x90 13:0,0 188x90 "},
    };
    for (const Case& c : cases) {
        ModalDialog* dialog = show(Json(GameApplication::getTempleteJSON(c.templete)));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(layout(dialog->panel), c.layout) << c.templete;
        EXPECT_EQ(dialog->panel->getOpacity(), 0) << "the image replaces the panel colour";
        EXPECT_EQ(dialog->firstButton->getOpacity(), 0);
        EXPECT_EQ(dialog->secondButton != nullptr, c.secondButton);
        // Closed before the next case so that the dialogs do not pile up in the scene.
        ExDialog::closeDialog(dialog);
    }
    ModalDialog* retry = show(Json(GameApplication::getTempleteJSON(exDialog::TEMPLETE_RETRY)));
    EXPECT_EQ(retry->getOpacity(), 150);
    EXPECT_NE(retry->panel->getChildByTag(ModalDialog::kTitleTag), nullptr);
    // Unlike the two templates above, this one has a title and a text caption on its button.
    EXPECT_NE(retry->firstButton->getChildByTag(ModalDialog::kFirstCaptionTag), nullptr);
}

TEST_F(Dialogs, ThePlainStockTemplates) {
    // An empty template is enough for a plain notice, since the defaults already give one "OK"
    // button.
    EXPECT_TRUE(ExDialog::getTempleteJSON(exDialog::TEMPLETE_OK).empty());
    const auto yesNo = ExDialog::getTempleteJSON(exDialog::TEMPLETE_YES_NO);
    EXPECT_EQ(yesNo.at("height"), Json(200));
    ModalDialog* dialog = show(Json(yesNo));
    ASSERT_NE(dialog->secondButton, nullptr);
    const auto retry = ExDialog::getTempleteJSON(exDialog::TEMPLETE_RETRY);
    EXPECT_EQ(retry.at("outter_color"), Json(Json::array{0, 0, 0, 150}));
    // The check stops at the value being a string, so the wording can change without breaking this
    // test.
    EXPECT_TRUE(retry.at("title").is_string());
}

TEST_F(Dialogs, ButtonsActOnReleaseAndSwallowEveryTouch) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claims and counts a touch that gets past the dialog. It belongs to the scene, so the dialog
    // above it is asked first.
    listener->onTouchBegan = [&](engine::Touch*) { return ++below > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene);

    ModalDialog* dialog = show(Json(ExDialog::getTempleteJSON(exDialog::TEMPLETE_YES_NO)));
    std::string heard;
    dialog->btn1Callback = [&] { heard += "yes "; };
    dialog->btn2Callback = [&] { heard += "no "; };
    // Kept from before the press, as the button's position changes while it is held. Adding 75,25
    // gives the middle of a 150 x 50 button.
    const Vec2 first = dialog->firstButton->getPosition();
    const Vec2 yes = onPanel(dialog, first + Vec2(75, 25));
    const Vec2 no = onPanel(dialog, dialog->secondButton->getPosition() + Vec2(75, 25));

    harness.touchDown(yes);
    EXPECT_EQ(dialog->firstButton->getPosition(), first + Vec2(1, -1)) << "pressed down";
    harness.touchUp(yes);
    EXPECT_EQ(heard, "yes ");
    EXPECT_EQ(dialog->firstButton->getPosition(), first);

    // The callback depends on where the touch ends, so a release off the button adds nothing to
    // heard, and the button must still go back to its place.
    harness.drag(yes, onPanel(dialog, Vec2(5, 150)));  // off the button, released on the panel
    EXPECT_EQ(heard, "yes ");
    EXPECT_EQ(dialog->firstButton->getPosition(), first);

    harness.tap(no);
    harness.tap(Vec2(5, 5));  // the backdrop
    EXPECT_EQ(heard, "yes no ");
    // Counts over the whole test: button presses, the drag and the tap on the backdrop were all
    // kept from the scene.
    EXPECT_EQ(below, 0);
}

TEST_F(Dialogs, ATouchThatBeginsOffAButtonDoesNotShiftIt) {
    ModalDialog* dialog = show(Json::object{});
    const Vec2 first = dialog->firstButton->getPosition();
    int taps = 0;
    dialog->btn1Callback = [&] { ++taps; };
    harness.touchDown(onPanel(dialog, Vec2(5, 150)));
    harness.touchUp(onPanel(dialog, first + Vec2(75, 25)));
    // The release decides: a touch that began elsewhere on the panel still acts when it ends on
    // the button. Only the shift needs the touch to begin there.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(dialog->firstButton->getPosition(), first);
}

TEST_F(Dialogs, OverlappingButtonsOnlyTheFirstActs) {
    // A gap of -100 makes the pair 150 + 150 - 100 = 200 wide, from 150 to 350. The buttons cover
    // 150 to 300 and 200 to 350, so x 250 is in both, and y 45 is within 20 to 70.
    ModalDialog* dialog = show(Json::object{{"btn2_text", "b"}, {"btn_padding_gap", -100}});
    std::string heard;
    dialog->btn1Callback = [&] { heard += "1"; };
    dialog->btn2Callback = [&] { heard += "2"; };
    harness.tap(onPanel(dialog, Vec2(250, 45)));  // inside both
    EXPECT_EQ(heard, "1");
}

TEST_F(Dialogs, ASimpleMessageBoxClosesOnItsButtonAndClosingIsSafe) {
    // This local name hides the box function for the rest of the test.
    exDialog::DialogBase* box = ExDialog::showSimpleMessageBox(scene, "Saved", "Close");
    auto* modal = dynamic_cast<ModalDialog*>(box);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->panel->getContentSize().height, 200);
    // 6 is the first caption's tag, the same entry as in the layout strings.
    EXPECT_EQ(dynamic_cast<engine::Label*>(modal->firstButton->getChildByTag(6))->getString(), "Close");
    harness.tap(onPanel(modal, modal->firstButton->getPosition() + Vec2(75, 25)));
    // The box is checked for after a further frame, so the test does not require it to vanish
    // during the touch itself.
    harness.stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Closing a null dialog must do nothing.
    ExDialog::closeDialog(nullptr);
}

// A channel of 1e20 was cast to long long before wrapping, which is undefined
// for a number that does not fit (a float-cast-overflow check stops there).
TEST(TempleteValues, AHugeColourChannelWrapsWithoutOverflow) {
    const engine::Color4B fallback(0, 0, 0, 100);
    const Json templete = Json::object{{"c", Json::array{1e20, -1e300, 7.9, -1.5}}};
    // Both huge numbers are multiples of 256 as doubles and give 0. 7.9 loses its fraction and
    // gives 7; -1.5 becomes -1, which wraps to 255.
    EXPECT_EQ(TempleteValues::fillColor(templete, "c", fallback), engine::Color4B(0, 0, 7, 255));
    // The font colour has no alpha, so the fourth entry is dropped.
    EXPECT_EQ(TempleteValues::fontColor(templete, "c", engine::Color3B::BLACK), engine::Color3B(0, 0, 7));
}

TEST(TempleteValues, ColoursAreReadModulo256AndBadShapesKeepTheDefault) {
    const engine::Color4B fallback(0, 0, 0, 100);
    struct Case {
        Json value;
        engine::Color4B color;
    };
    // 261 - 256 = 5, -1 + 256 = 255 and 300 - 256 = 44. Three entries keep the fallback's alpha of
    // 100; a wrong count or a single entry that is not a number rejects the whole colour.
    const Case cases[] = {
        {Json::array{1, 2, 3}, {1, 2, 3, 100}}, {Json::array{261, -1, 0, 300}, {5, 255, 0, 44}},
        {Json::array{1, 2}, fallback},          {Json::array{1, 2, 3, 4, 5}, fallback},
        {Json::array{"a", 2, 3}, fallback},     {Json("red"), fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TempleteValues::fillColor(Json::object{{"c", c.value}}, "c", fallback), c.color)
            << c.value.dump();
    }
    // A font colour is less strict about length: extra entries are ignored, where the fill colour
    // above refuses five.
    EXPECT_EQ(TempleteValues::fontColor(Json::object{{"c", Json::array{1, 2, 3, 4, 5}}}, "c",
                                        engine::Color3B::BLACK),
              engine::Color3B(1, 2, 3));
    // A number written as a string is not parsed, so the default is returned.
    EXPECT_EQ(TempleteValues::number(Json::object{{"width", "600"}}, "width", 500), 500);
}

}  // namespace
