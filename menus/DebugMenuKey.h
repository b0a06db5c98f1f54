#pragma once
// DebugMenuKey: F12 opens the development overlay (DebugMenuLayer) over the
// running scene - one at a time; the key does nothing while one is open.
// Only developer builds install it (the program does, when built with
// VELMIRA_DEBUG_MENU), so a player never reaches the overlay.
//
// install() sets the Director's function-key handler; it lasts as long as
// that Director. Main thread only.
namespace DebugMenuKey {

void install();

}  // namespace DebugMenuKey
