#pragma once
// DesktopKeys: what the keyboard means in the game, as a desktop player
// expects it. Every key but the fullscreen ones acts by tapping what a player
// would tap, through the same touch delivery, so a key does nothing where a
// tap would do nothing (a transition, a screen that is not listening):
//
//   a dialog shown      Return and Escape tap the button that changes
//                       nothing - the second one (cancel) of a question, the
//                       only one (close) of a notice; no key ever confirms a
//                       question, so a reset or anything that deletes progress
//                       takes a click or a tap. Space does nothing.
//   Escape              taps the front-most close button shown
//                       (KeyTargets::kCloseButtonName); with none, on the
//                       title, asks whether to quit (the phone's back key).
//   Space, Return       on a story scene, tap its text box: the line
//                       completes or the next one comes, as a tap does.
//   F11, Alt+Return     switch fullscreen (the window's business).
//
// A field with the keyboard takes Return, Backspace and Escape before any of
// this (engine::Director). install() sets the Director's key handler; it lasts
// as long as that Director. Main thread only.
#include <functional>

namespace DesktopKeys {

// The touch id of the taps keys make, apart from the mouse's and fingers'.
inline constexpr int kKeyTouchId = 0x4b4559;

// `toggleFullscreen` may be empty (headless, tests).
void install(std::function<void()> toggleFullscreen);

}  // namespace DesktopKeys
