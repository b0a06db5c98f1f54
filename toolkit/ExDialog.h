#pragma once
// ExDialog: showing and closing modal dialogs built from JSON templates.
//
// The template keys and their defaults are listed in DialogDescription.h.
// Main thread only.
#include <map>
#include <string>

#include "common/DialogTemplete.h"
#include "engine/io/Json.h"
#include "toolkit/DialogBase.h"

namespace engine {
class Node;
}

class ExDialog {
public:
    static constexpr int kDialogZOrder = 1000000;

    // Makes the dialog the template's "type" asks for, adds it to parent at
    // z-order 1,000,000 and returns it. Null, adding nothing, for a null
    // parent, an unknown type or a dialog that cannot be built.
    static exDialog::DialogBase* showDialog(engine::Node* parent, const engine::Json& templete);
    // Removes the dialog from its parent with cleanup; null or a dialog
    // without a parent is ignored.
    static void closeDialog(exDialog::DialogBase* dialog);
    // A notice {"message": message, "height": 200} whose button (captioned
    // buttonText, or the default when it is "") closes it. Null as showDialog.
    static exDialog::DialogBase* showSimpleMessageBox(engine::Node* parent, std::string message,
                                                      std::string buttonText);
    // The game's notice: the OK template (image button) 600 wide and `height`
    // high with the message; its button plays the OK sound and closes it. The
    // caller may replace btn1Callback to do more. Null as showDialog.
    static exDialog::DialogBase* showNotice(engine::Node* parent, const std::string& message,
                                            float height = 300);
    // The plain-look templates: 1 the network retry question, 2 a yes/no
    // question; any other value an empty template (all defaults).
    [[nodiscard]] static std::map<std::string, engine::Json> getTempleteJSON(exDialog::eTemplete templete);
};
