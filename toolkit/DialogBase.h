#pragma once
// exDialog::DialogBase: a modal dialog - a full-screen tinted backdrop that
// swallows every touch, with a panel built from a JSON dialog template.
//
// Made by ExDialog::showDialog, which adds it to a parent (the parent's child
// list keeps it alive) and returns a non-owning pointer valid until
// ExDialog::closeDialog or until the parent goes. The caller sets
// btn1Callback / btn2Callback after showDialog returns; a dialog never closes
// itself, so an action that should close it calls ExDialog::closeDialog.
// Main thread only.
#include <functional>
#include <string>

#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"

namespace exDialog {

class DialogBase : public engine::LayerColor {
public:
    using engine::LayerColor::init;
    // Builds the dialog from the template; false when it cannot be made.
    virtual bool init(const engine::Json& templete) = 0;
    // Installs the touch handling (called at the end of init).
    virtual void setTouchListener() = 0;

    // The template's "type" it was made from (0 or 1).
    int type = 0;
    std::string title;
    std::string message;
    // The button nodes, owned by the panel; null when absent.
    engine::Node* firstButton = nullptr;
    engine::Node* secondButton = nullptr;
    // Run when the first or second button is released on it.
    std::function<void()> btn1Callback;
    std::function<void()> btn2Callback;

    // The button the keyboard presses (Return, Escape): the one that changes
    // nothing - the second (cancel) when there are two, else the first
    // (close). Null when the dialog has no button.
    [[nodiscard]] engine::Node* keyButton() const { return secondButton ? secondButton : firstButton; }

protected:
    DialogBase() = default;
    ~DialogBase() override;
};

}  // namespace exDialog
