/*
 * Shows and closes modal dialogs described by JSON. Every way of opening one ends in showDialog,
 * which picks the dialog class from the template's type, lets it build itself and hands it to the
 * parent. The ready-made notices only prepare a template first and attach a closing action to the
 * button afterwards. No list of open dialogs is kept here: the parent's child list is the only
 * record.
 */
#include "toolkit/ExDialog.h"

#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/base/RefPtr.h"
#include "toolkit/ModalDialog.h"
#include "toolkit/ModalTextFieldDialog.h"
#include "toolkit/SoundWrapper.h"

using engine::Json;

namespace {

// The dialog kind a template asks for: 0 when "type" is absent or not a
// number, -1 (no dialog) for any number but 0 and 1 - 1.5 is not 1.
int dialogTypeOf(const Json& templete) {
    // Compared as a double so that a fraction is not cut down to a valid type. A string such as
    // "1" is not a number and gives the plain dialog.
    const Json& type = templete["type"];
    if (!type.is_number()) return 0;
    const double value = type.number_value();
    return value == 0 ? 0 : value == 1 ? 1 : -1;
}

exDialog::DialogBase* makeDialog(int type) {
    switch (type) {
        case exDialog::DialogDescription::kPlainType:
            return exDialog::ModalDialog::create();
        case exDialog::DialogDescription::kTextFieldType:
            return exDialog::ModalTextFieldDialog::create();
        default:
            return nullptr;
    }
}

}  // namespace

exDialog::DialogBase* ExDialog::showDialog(engine::Node* parent, const Json& templete) {
    if (!parent) return nullptr;
    const int type = dialogTypeOf(templete);
    // Held here until the parent takes it, so a failed init frees it.
    engine::RefPtr<exDialog::DialogBase> dialog = makeDialog(type);
    if (!dialog || !dialog->init(templete)) return nullptr;
    // Set after init, so the value chosen here is the one that stands, and init itself cannot rely
    // on it.
    dialog->type = type;
    parent->addChild(dialog.get(), kDialogZOrder);
    return dialog.get();
}

void ExDialog::closeDialog(exDialog::DialogBase* dialog) {
    if (dialog && dialog->getParent()) dialog->removeFromParentAndCleanup(true);
}

exDialog::DialogBase* ExDialog::showSimpleMessageBox(engine::Node* parent, std::string message,
                                                     std::string buttonText) {
    Json::object templete{{"message", message}, {"height", 200}};
    // The key is left out for an empty caption, since a present key would replace the default
    // caption with the empty text.
    if (!buttonText.empty()) templete["btn1_text"] = buttonText;
    exDialog::DialogBase* dialog = showDialog(parent, Json(templete));
    // The callback is stored in the dialog it points to, so a plain pointer is enough; a counted
    // reference would make the dialog keep itself alive.
    if (dialog) dialog->btn1Callback = [dialog] { closeDialog(dialog); };
    return dialog;
}

exDialog::DialogBase* ExDialog::showNotice(engine::Node* parent, const std::string& message, float height) {
    // This is a local copy of the template, so the three keys set below override it for this
    // notice alone.
    std::map<std::string, Json> notice = GameApplication::getTempleteJSON(exDialog::TEMPLETE_OK);
    notice["message"] = message;
    notice["width"] = 600;
    notice["height"] = height;
    exDialog::DialogBase* dialog = showDialog(parent, Json(notice));
    if (dialog) {
        dialog->btn1Callback = [dialog] {
            SoundWrapper::playSE(SoundWrapper::kOkSound);
            // Closing comes last because it can free the dialog and this callback with it.
            closeDialog(dialog);
        };
    }
    return dialog;
}

std::map<std::string, Json> ExDialog::getTempleteJSON(exDialog::eTemplete templete) {
    switch (templete) {
        case exDialog::TEMPLETE_RETRY:
            return {
                {"height", 200},
                {"outter_color", Json::array{0, 0, 0, 150}},
                {"title", localizedString("NETWORK_RETRY_TITLE", "Network Error")},
                {"message", localizedString("NETWORK_RETRY_MSG", "Retry?")},
                {"btn1_text", localizedString("NETWORK_RETRY_BTN1", "Retry")},
            };
        case exDialog::TEMPLETE_YES_NO:
            return {
                {"height", 200},
                {"btn1_text", localizedString("YES", "Yes")},
                {"btn2_text", localizedString("NO", "No")},
            };
        default:
            return {};
    }
}
