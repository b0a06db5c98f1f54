#pragma once
// InputEvent: one piece of input as a value - a touch, typed text, a key
// or a turn of the mouse wheel. The backend (or a test, or a scripted run) makes them and
// queues them on the Director, which delivers them at the start of the next
// frame in the order they came. Plain data; copy freely.
#include <string>
#include <variant>

#include "engine/base/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A touch at a point in design coordinates (origin bottom left).
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 location;
    friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

// UTF-8 text typed into the field that has the keyboard.
struct TextEvent {
    std::string text;
    friend bool operator==(const TextEvent&, const TextEvent&) = default;
};

// A key of the keyboard. Backspace and Return edit the field that has the
// keyboard (Return closes it, as the phone's "done" key does; so does
// Escape); with no field open, these and the rest go to the Director's key
// handler, where the game decides what they mean. F12 edits nothing: it goes
// to the Director's function-key handler, for development tools of the
// program. `alt` says the Alt key was held (Alt+Return). The paging keys
// (PageUp, PageDown, Up, Down) go to the Director's paging handler. Control
// is held from its press to its release (`released`), which the Director
// remembers; every other key comes as a press alone.
enum class EditKey { Backspace, Return, F12, Space, Escape, F11, PageUp, PageDown, Up, Down, Control };
struct KeyEvent {
    EditKey key = EditKey::Return;
    bool alt = false;
    bool released = false;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The mouse wheel turned by `steps` notches: above 0 turned up (away from
// the player), below 0 down. Goes to the paging handler.
struct WheelEvent {
    int steps = 0;
    friend bool operator==(const WheelEvent&, const WheelEvent&) = default;
};

using InputEvent = std::variant<TouchEvent, TextEvent, KeyEvent, WheelEvent>;

}  // namespace engine
