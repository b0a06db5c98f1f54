#pragma once
// exDialog::ModalDialog: the plain dialog - a centred panel with an optional
// border and background image, a title, a message box and up to two buttons,
// all laid out from the template (see DialogDescription.h for the keys and
// defaults).
//
// Child tags: panel 1, panel border 2, panel image 3, title 4, message 5,
// first-button caption 6, first button 7, its border 8, its image 9,
// second-button caption 10, second button 11, its border 12, its image 13.
// A button is pressed down (moved by +1, -1) while a touch that began or
// entered on it stays on it, and acts when the touch is released on it.
#include "engine/base/RefPtr.h"
#include "toolkit/DialogBase.h"
#include "toolkit/DialogDescription.h"

namespace exDialog {

class ModalDialog : public DialogBase {
public:
    enum Tag {
        kPanelTag = 1,
        kPanelBorderTag = 2,
        kPanelImageTag = 3,
        kTitleTag = 4,
        kMessageTag = 5,
        kFirstCaptionTag = 6,
        kFirstButtonTag = 7,
        kFirstBorderTag = 8,
        kFirstImageTag = 9,
        kSecondCaptionTag = 10,
        kSecondButtonTag = 11,
        kSecondBorderTag = 12,
        kSecondImageTag = 13,
    };

    // Null when the dialog cannot be made.
    static ModalDialog* create();

    using DialogBase::init;
    // Reads the template once (see DialogDescription.h for its keys) and
    // builds from it. Always true once the backdrop layer exists; a panel that
    // cannot be made leaves a backdrop without content.
    bool init(const engine::Json& templete) override;
    void setTouchListener() override;

    // Moves node by (+1, -1) when pressed, by (-1, +1) when released; null is ignored.
    static void touchFeedback(engine::Node* node, bool pressed);
    // Builds the buttons on the panel and returns the height reserved for
    // them; 0 without a panel.
    float makeButtons(const engine::Json& templete);
    float makeButtons(const DialogDescription& look);

    // The centred layer that holds the content; null when it could not be made.
    engine::LayerColor* panel = nullptr;

protected:
    ModalDialog() = default;
    // The body of init, for a subclass that has read the template itself.
    bool build(const DialogDescription& look);

private:
    engine::Node* makeButton(const DialogDescription& look, const std::string& image,
                             const std::string& caption, float left, int buttonTag);
    void press(int index, bool pressed);
    [[nodiscard]] engine::Node* button(int index) const { return index == 0 ? firstButton : secondButton; }
    [[nodiscard]] bool buttonContains(int index, engine::Vec2 worldPoint) const;

    // Whether each button is shown pressed, so a release only undoes a press
    // that happened (a touch that began off a button must not shift it).
    bool pressed_[2] = {false, false};
};

}  // namespace exDialog
