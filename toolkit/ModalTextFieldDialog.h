#pragma once
// exDialog::ModalTextFieldDialog: the plain dialog with a single-line text
// field on a coloured background between the message and the buttons
// (template "type" 1). Extra template keys, read only by this dialog:
//   text_field_width 300  text_field_height 70
//   text_field_color [100,100,100,255]  text_field_padding_y 20
//   text_field_placeholder ""  text_field_font "fonts/arial.ttf"
//   text_field_font_size 34  text_field_font_color [255,255,255,255]
//   text_field_max (absent or -1: no limit; otherwise the most characters)
// The background has tag 14 on the panel, the field tag 15 on the
// background. The field's size is fixed and its text centred both ways.
// A press on the field gives it the keyboard; the dialog still swallows
// every other touch. Made by ExDialog::showDialog; main thread only.
#include "toolkit/ModalDialog.h"

namespace engine {
class TextField;
}

namespace exDialog {

class ModalTextFieldDialog : public ModalDialog {
public:
    enum TextFieldTag {
        kTextFieldBackgroundTag = 14,
        kTextFieldTag = 15,
    };

    // Null when the dialog cannot be made.
    static ModalTextFieldDialog* create();

    using ModalDialog::init;
    // The plain dialog first (false when it fails); then, when there is a
    // panel, the field. A field that cannot be made leaves the dialog without
    // one (both pointers null or only the background set).
    bool init(const engine::Json& templete) override;

    // Owned by the panel and the background; null when absent.
    engine::LayerColor* textFieldBackground = nullptr;
    engine::TextField* textField = nullptr;

protected:
    ModalTextFieldDialog() = default;
};

}  // namespace exDialog
