#pragma once
// WebTextField: the text input of a page. A browser's keyboard text, a
// phone's soft keyboard and the input method that composes Japanese all
// reach a focused text field of the page, not the canvas: while the engine's
// TextInput is started, a field of the page (out of sight at the bottom)
// holds the focus, and what the player types or composes there is handed to
// TextInput as text, backspace and the end of input. The field keeps its
// keys from SDL, so nothing is typed twice. A touch of the page while the
// field is started focuses it again: a phone shows its keyboard only for a
// focus given inside a touch.
// Built for a page only; main thread only.
namespace engine::web_text_field {

// Installs the field's start and stop as TextInput's platform hooks.
void install();

}  // namespace engine::web_text_field
