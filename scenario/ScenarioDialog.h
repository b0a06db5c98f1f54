#pragma once
// ScenarioDialog: the questions and notices of the title, name-input and
// ending screens, and the button sounds they share.
//
// Each shows a stock template with the given extra keys on `parent` and
// wires its buttons: the first plays "Ok", the second "Cancel", then the
// given action runs and the dialog closes (after the action, so the action
// may still read what the dialog showed). An empty action only closes.
// Returns the dialog, owned by `parent`, or null (nothing shown) when it
// cannot be made. Main thread only.
#include <functional>

#include "common/GameApplication.h"
#include "toolkit/SoundWrapper.h"

namespace exDialog {
class DialogBase;
}
namespace engine {
class Node;
}

namespace ScenarioDialog {

inline constexpr const char* kOkSound = SoundWrapper::kOkSound;
inline constexpr const char* kCancelSound = SoundWrapper::kCancelSound;

// The yes/no template (TEMPLETE_YES_NO) with `extra` laid over it.
exDialog::DialogBase* showQuestion(engine::Node* parent, const GameApplication::JsonMap& extra,
                                   std::function<void()> onConfirm, std::function<void()> onCancel);
// The one-button template (TEMPLETE_OK) with `extra` laid over it.
exDialog::DialogBase* showNotice(engine::Node* parent, const GameApplication::JsonMap& extra);

}  // namespace ScenarioDialog
