#include "toolkit/DialogDescription.h"

#include "common/LocalizedString.h"
#include "toolkit/TempleteValues.h"

namespace exDialog {

namespace {

// Each reader keeps the member's current value, its default, when the key is
// absent or of the wrong type, so the defaults are written only once: in the
// member initialisers of the header.
class Reader {
public:
    explicit Reader(const engine::Json& templete) : templete_(templete) {}
    void operator()(const char* key, float& value) const {
        value = TempleteValues::number(templete_, key, value);
    }
    void operator()(const char* key, std::string& value) const {
        value = TempleteValues::text(templete_, key, value);
    }
// GCC 12 at -O3 inlines these into fromTemplete and then reports the colour
// written into the description's member as overflowing a one-byte region (it
// loses track of which member the reference names). The write is a plain
// assignment of a whole colour; nothing overflows.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
    void operator()(const char* key, engine::Color4B& value) const {
        value = TempleteValues::fillColor(templete_, key, value);
    }
    void operator()(const char* key, engine::Color3B& value) const {
        value = TempleteValues::fontColor(templete_, key, value);
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    void operator()(const char* key, int& value) const {
        value = engine::jsonInt(templete_, key, value);
    }

private:
    // Held by reference, so a Reader must not outlive its template; here it lives only inside
    // fromTemplete.
    const engine::Json& templete_;
};

}  // namespace

DialogDescription DialogDescription::fromTemplete(const engine::Json& templete) {
    DialogDescription d;
    // Set before any read, because the value already in the member is what a missing "btn1_text"
    // falls back to; set after the reads, it would overwrite the template's own caption.
    d.btn1Text = localizedString("OK", "Ok");
    const Reader read(templete);
    read("type", d.type);
    read("outter_color", d.outterColor);
    read("bg_color", d.bgColor);
    read("width", d.width);
    read("height", d.height);
    read("frame_border", d.frameBorder);
    read("frame_color", d.frameColor);
    read("bg_img", d.bgImg);
    read("title", d.title);
    read("title_font", d.titleFont);
    read("title_font_size", d.titleFontSize);
    read("title_font_color", d.titleFontColor);
    read("title_padding_y", d.titlePaddingY);
    read("message", d.message);
    read("message_font", d.messageFont);
    read("message_font_size", d.messageFontSize);
    read("message_font_color", d.messageFontColor);
    read("message_padding_x", d.messagePaddingX);
    read("btn1_img", d.btn1Img);
    read("btn1_text", d.btn1Text);
    read("btn2_img", d.btn2Img);
    read("btn2_text", d.btn2Text);
    read("btn_width", d.btnWidth);
    read("btn_height", d.btnHeight);
    read("btn_padding_y", d.btnPaddingY);
    read("btn_padding_gap", d.btnPaddingGap);
    read("btn_color", d.btnColor);
    read("btn_font", d.btnFont);
    read("btn_font_size", d.btnFontSize);
    read("btn_font_color", d.btnFontColor);
    read("btn_frame_border", d.btnFrameBorder);
    read("btn_frame_color", d.btnFrameColor);
    read("text_field_width", d.textFieldWidth);
    read("text_field_height", d.textFieldHeight);
    read("text_field_color", d.textFieldColor);
    read("text_field_padding_y", d.textFieldPaddingY);
    read("text_field_placeholder", d.textFieldPlaceholder);
    read("text_field_font", d.textFieldFont);
    read("text_field_font_size", d.textFieldFontSize);
    // This member is a Color4B, so the fill colour overload reads it and an alpha is accepted,
    // unlike the other font colours.
    read("text_field_font_color", d.textFieldFontColor);
    read("text_field_max", d.textFieldMax);
    return d;
}

}  // namespace exDialog
