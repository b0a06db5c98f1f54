#pragma once
// KeyTargets: how the keyboard finds what it presses on a screen.
//
// A key never does anything of its own: it taps a button or a place that a
// player could tap, so it does nothing where a tap would do nothing. A button
// that closes its screen or panel and changes nothing else carries the node
// name kCloseButtonName; Escape taps the front-most one shown.
namespace KeyTargets {

inline constexpr const char* kCloseButtonName = "CloseButton";

}  // namespace KeyTargets
