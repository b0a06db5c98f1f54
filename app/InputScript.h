#pragma once
// InputScript: a script of timed events that drives a run from outside, for
// testers and content authors (`velmira --input FILE`).
//
// One event a line, `AT` in seconds of game time since the launch and X Y in
// design coordinates (origin bottom left):
//   AT tap X Y              a touch down and, one frame later, up
//   AT down|move|up X Y     one touch phase
//   AT background           the app leaves the screen
//   AT foreground           it comes back
//   AT away SECONDS         to the background, the clock jumps, back
//   AT text STRING          typed text for the attached text field; the string
//                           is the rest of the line after one space, as it
//                           stands (it may hold spaces and '#'); UTF-8 only
//   AT key KEY              a key of the keyboard: return, backspace, space,
//                           escape, f11, alt+return, pageup, pagedown, up,
//                           down, or ctrl-down and ctrl-up (Control pressed
//                           and let go)
//   AT wheel STEPS          the mouse wheel turned STEPS notches (whole,
//                           not 0): up above 0, down below
//   AT shot FILE            a screenshot (PNG) of the running scene
//   AT print-save           every save entry, printed on standard output
//   AT quit                 ends the run
// A line whose first non-blank character is '#' is a comment, as is the rest
// of any line but a text line after a '#' that follows a blank; blank lines
// are skipped. Events play in time order; events at the same time play in the
// order written.
//
// A plain value; parse() either reads the whole script or nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

struct InputEvent {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        Background,
        Foreground,
        Away,
        Text,
        Key,
        Wheel,
        Shot,
        PrintSave,
        Quit
    };
    enum class KeyName {
        Return,
        Backspace,
        Space,
        Escape,
        F11,
        AltReturn,
        PageUp,
        PageDown,
        Up,
        Down,
        CtrlDown,
        CtrlUp
    };

    double at = 0;  // seconds of game time
    Kind kind = Kind::Quit;
    engine::Vec2 point;  // Tap, Down, Move, Up
    double seconds = 0;  // Away
    std::string text;    // Text: the typed text; Shot: the file
    KeyName key = KeyName::Return;
    int steps = 0;  // Wheel
    int line = 0;   // where it was written, for messages
};

struct InputScript {
    std::vector<InputEvent> events;  // sorted by `at`, stable

    // The script in `text`, or nullopt with `error` naming the first line that
    // cannot be read ("line 3: ...").
    [[nodiscard]] static std::optional<InputScript> parse(const std::string& text, std::string* error);
    // The same for a file; a file that cannot be read is an error too.
    [[nodiscard]] static std::optional<InputScript> readFile(const std::string& path, std::string* error);
};
