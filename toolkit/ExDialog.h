#pragma once
// ExDialog: showing and closing modal dialogs built from JSON templates.
//
// Template keys (every one optional; a key of the wrong type keeps its
// default; colours are arrays of red, green, blue and optionally alpha, each
// taken modulo 256):
//   type 0 (0 plain dialog, 1 with a text field; others show nothing)
//   outter_color [0,0,0,100]  bg_color [255,255,255,255]  width 500  height 300
//   frame_border 5 (0 none)  frame_color [130,130,130,155]  bg_img ""
//   title ""  title_font "fonts/arial.ttf"  title_font_size 30
//   title_font_color [0,0,0]  title_padding_y 20
//   message ""  message_font "fonts/arial.ttf"  message_font_size 24
//   message_font_color [0,0,0]  message_padding_x 30
//   btn1_img ""  btn1_text localizedString("OK")  btn2_img ""  btn2_text ""
//   btn_width 150  btn_height 50  btn_padding_y 20  btn_padding_gap 50
//   btn_color [250,250,150,255]  btn_font "fonts/arial.ttf"  btn_font_size 22
//   btn_font_color [0,0,0]  btn_frame_border 0  btn_frame_color [130,130,130,155]
// and, for type 1, the text field keys of ModalTextFieldDialog.h.
// Main thread only.
#include <map>
#include <string>

#include "engine/io/Json.h"
#include "toolkit/DialogBase.h"
#include "common/DialogTemplete.h"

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
    // The plain-look templates: 1 the network retry question, 2 a yes/no
    // question; any other value an empty template (all defaults).
    [[nodiscard]] static std::map<std::string, engine::Json> getTempleteJSON(exDialog::eTemplete templete);
};
