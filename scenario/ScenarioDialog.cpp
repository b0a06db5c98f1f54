/*
 * Lays the caller's keys over a stock template, shows the dialog and then hooks up its buttons.
 * Both public functions go through show() and closing(), so the order of sound, action and close
 * is kept in one place.
 */
#include "scenario/ScenarioDialog.h"

#include <utility>

#include "toolkit/DialogBase.h"
#include "toolkit/ExDialog.h"
#include "toolkit/SoundWrapper.h"

namespace {

exDialog::DialogBase* show(engine::Node* parent, exDialog::eTemplete templete,
                           const GameApplication::JsonMap& extra) {
    GameApplication::JsonMap description = GameApplication::getTempleteJSON(templete);
    // A key found in both takes the caller's value; the template's other keys stay.
    for (const auto& [key, value] : extra) description[key] = value;
    return ExDialog::showDialog(parent, engine::Json(description));
}

// Holds `dialog` and `sound` as bare pointers: the sound's text must outlive the dialog, as the
// shared constants do, and the action must leave the dialog alive, because it is closed
// afterwards.
std::function<void()> closing(exDialog::DialogBase* dialog, const char* sound, std::function<void()> action) {
    return [dialog, sound, action = std::move(action)] {
        SoundWrapper::playSE(sound);
        if (action) action();
        ExDialog::closeDialog(dialog);
    };
}

}  // namespace

namespace ScenarioDialog {

exDialog::DialogBase* showQuestion(engine::Node* parent, const GameApplication::JsonMap& extra,
                                   std::function<void()> onConfirm, std::function<void()> onCancel) {
    exDialog::DialogBase* dialog = show(parent, exDialog::TEMPLETE_YES_NO, extra);
    if (!dialog) return nullptr;
    dialog->btn1Callback = closing(dialog, kOkSound, std::move(onConfirm));
    dialog->btn2Callback = closing(dialog, kCancelSound, std::move(onCancel));
    return dialog;
}

exDialog::DialogBase* showNotice(engine::Node* parent, const GameApplication::JsonMap& extra) {
    exDialog::DialogBase* dialog = show(parent, exDialog::TEMPLETE_OK, extra);
    if (!dialog) return nullptr;
    dialog->btn1Callback = closing(dialog, kOkSound, nullptr);
    return dialog;
}

}  // namespace ScenarioDialog
