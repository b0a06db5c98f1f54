/*
 * Adds a text field to the dialog that ModalDialog::build lays out. The template is read once, and
 * the same description serves both build and the field. The coloured background hangs on the panel
 * and the field on the background, so each step needs the one before it; a failure after build
 * still returns true.
 */
#include "toolkit/ModalTextFieldDialog.h"

#include "engine/ui/TextField.h"

using engine::Json;
using engine::Vec2;

namespace exDialog {

ModalTextFieldDialog* ModalTextFieldDialog::create() {
    auto* dialog = new ModalTextFieldDialog();
    dialog->autorelease();
    return dialog;
}

bool ModalTextFieldDialog::init(const Json& templete) {
    const DialogDescription look = DialogDescription::fromTemplete(templete);
    if (!build(look)) return false;
    if (!panel) return true;

    const float width = look.textFieldWidth;
    const float height = look.textFieldHeight;
    float bottom = look.textFieldPaddingY;
    // With a padding of 5, a field 30 high and a first button 40 high at y 10, bottom is 5 + 10 +
    // 35 = 50. Without that button it is the padding alone.
    if (firstButton)
        bottom += firstButton->getPositionY() + (height + firstButton->getContentSize().height) / 2;
    textFieldBackground = engine::LayerColor::create(look.textFieldColor, width, height);
    if (!textFieldBackground) return true;
    textFieldBackground->setPosition((panel->getContentSize().width - width) / 2, bottom);
    panel->addChild(textFieldBackground, 0, kTextFieldBackgroundTag);

    textField =
        engine::TextField::create(look.textFieldPlaceholder, look.textFieldFont, look.textFieldFontSize);
    if (!textField) return true;
    textField->setTextColor(look.textFieldFontColor);
    // A maximum of -1 means no length limit.
    if (look.textFieldMax != -1) {
        textField->setMaxLengthEnabled(true);
        textField->setMaxLength(look.textFieldMax);
    }
    // Must be off for the size set next to hold instead of following the text.
    textField->ignoreContentAdaptWithSize(false);
    textField->setContentSize(engine::Size(width, height));
    textField->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    textField->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    textField->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    textField->setPosition(width / 2, height / 2);
    textFieldBackground->addChild(textField, 0, kTextFieldTag);
    return true;
}

}  // namespace exDialog
