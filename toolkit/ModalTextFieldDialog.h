#pragma once
// exDialog::ModalTextFieldDialog: the plain dialog with a single-line text
// field on a coloured background between the message and the buttons
// (template "type" 1), laid out by the text_field_ keys of
// DialogDescription.h. The background has tag 14 on the panel, the field tag 15 on the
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
