#include "toolkit/ModalTextFieldDialog.h"

#include "engine/ui/TextField.h"
#include "toolkit/TempleteValues.h"

using engine::Color4B;
using engine::Json;
using engine::Vec2;
namespace values = TempleteValues;

namespace exDialog {

ModalTextFieldDialog* ModalTextFieldDialog::create() {
    auto* dialog = new ModalTextFieldDialog();
    dialog->autorelease();
    return dialog;
}

bool ModalTextFieldDialog::init(const Json& templete) {
    if (!ModalDialog::init(templete)) return false;
    if (!panel) return true;

    const float width = values::number(templete, "text_field_width", 300);
    const float height = values::number(templete, "text_field_height", 70);
    float bottom = values::number(templete, "text_field_padding_y", 20);
    if (firstButton) bottom += firstButton->getPositionY() + (height + firstButton->getContentSize().height) / 2;
    textFieldBackground = engine::LayerColor::create(
        values::fillColor(templete, "text_field_color", Color4B(100, 100, 100, 255)), width, height);
    if (!textFieldBackground) return true;
    textFieldBackground->setPosition((panel->getContentSize().width - width) / 2, bottom);
    panel->addChild(textFieldBackground, 0, kTextFieldBackgroundTag);

    textField = engine::TextField::create(values::text(templete, "text_field_placeholder", ""),
                                          values::text(templete, "text_field_font", "fonts/arial.ttf"),
                                          values::number(templete, "text_field_font_size", 34));
    if (!textField) return true;
    textField->setTextColor(values::fillColor(templete, "text_field_font_color", Color4B(255, 255, 255, 255)));
    const Json& limit = templete["text_field_max"];
    if (limit.is_number() && limit.int_value() != -1) {
        textField->setMaxLengthEnabled(true);
        textField->setMaxLength(limit.int_value());
    }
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
