#include "toolkit/DialogBase.h"

namespace exDialog {

// The node's own destructor removes its touch listener; the button pointers
// die with the panel that owns them.
DialogBase::~DialogBase() {
    firstButton = nullptr;
    secondButton = nullptr;
}

}  // namespace exDialog
