#pragma once
// exDialog::DialogDescription: everything a dialog template can say, each
// member initialised to the value the dialog uses when the template does not
// say it. A dialog reads its template once, into this, and builds from it.
//
// The template key of each member is written beside it. Every key is
// optional; a key of the wrong type keeps its default; colours are arrays of
// red, green, blue and optionally alpha (fill colours; three keep the
// default's alpha) or at least red, green, blue (font colours), each channel
// taken modulo 256. A plain value: copy it freely.
#include <string>

#include "engine/base/Color.h"
#include "engine/io/Json.h"

namespace exDialog {

struct DialogDescription {
    static constexpr const char* kDefaultFont = "fonts/arial.ttf";
    static constexpr int kPlainType = 0;
    static constexpr int kTextFieldType = 1;

    // "type": the plain dialog, or one with a text field; others show nothing.
    int type = kPlainType;

    // The backdrop and the panel.
    engine::Color4B outterColor{0, 0, 0, 100};       // "outter_color"
    engine::Color4B bgColor{255, 255, 255, 255};     // "bg_color"
    float width = 500;                               // "width"
    float height = 300;                              // "height"
    float frameBorder = 5;                           // "frame_border", 0 for none
    engine::Color4B frameColor{130, 130, 130, 155};  // "frame_color"
    std::string bgImg;                               // "bg_img", "" for none

    // The title, over the message.
    std::string title;                                        // "title", "" for none
    std::string titleFont = kDefaultFont;                     // "title_font"
    float titleFontSize = 30;                                 // "title_font_size"
    engine::Color3B titleFontColor = engine::Color3B::BLACK;  // "title_font_color"
    float titlePaddingY = 20;                                 // "title_padding_y"

    // The message box, between the title and the buttons.
    std::string message;                                        // "message", "" for none
    std::string messageFont = kDefaultFont;                     // "message_font"
    float messageFontSize = 24;                                 // "message_font_size"
    engine::Color3B messageFontColor = engine::Color3B::BLACK;  // "message_font_color"
    float messagePaddingX = 30;                                 // "message_padding_x"

    // Up to two buttons; a button with neither image nor caption is absent.
    std::string btn1Img;                                    // "btn1_img"
    std::string btn1Text;                                   // "btn1_text", default localizedString("OK")
    std::string btn2Img;                                    // "btn2_img"
    std::string btn2Text;                                   // "btn2_text"
    float btnWidth = 150;                                   // "btn_width"
    float btnHeight = 50;                                   // "btn_height"
    float btnPaddingY = 20;                                 // "btn_padding_y"
    float btnPaddingGap = 50;                               // "btn_padding_gap"
    engine::Color4B btnColor{250, 250, 150, 255};           // "btn_color"
    std::string btnFont = kDefaultFont;                     // "btn_font"
    float btnFontSize = 22;                                 // "btn_font_size"
    engine::Color3B btnFontColor = engine::Color3B::BLACK;  // "btn_font_color"
    float btnFrameBorder = 0;                               // "btn_frame_border", 0 for none
    engine::Color4B btnFrameColor{130, 130, 130, 155};      // "btn_frame_color"

    // The text field of type 1.
    float textFieldWidth = 300;                              // "text_field_width"
    float textFieldHeight = 70;                              // "text_field_height"
    engine::Color4B textFieldColor{100, 100, 100, 255};      // "text_field_color"
    float textFieldPaddingY = 20;                            // "text_field_padding_y"
    std::string textFieldPlaceholder;                        // "text_field_placeholder"
    std::string textFieldFont = kDefaultFont;                // "text_field_font"
    float textFieldFontSize = 34;                            // "text_field_font_size"
    engine::Color4B textFieldFontColor{255, 255, 255, 255};  // "text_field_font_color"
    int textFieldMax = -1;                                   // "text_field_max", -1 for no limit

    // Reads a template; any value is accepted and a non-object gives every
    // default (the first button's caption from the strings table).
    [[nodiscard]] static DialogDescription fromTemplete(const engine::Json& templete);
};

}  // namespace exDialog
