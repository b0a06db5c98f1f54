#pragma once
// Utf8Text: whole-character views of UTF-8 text, for the typed reveal of a
// dialogue line and the name fields' character limits.
//
// Pure functions; any thread. Text that is not valid UTF-8 is handled
// without reading past its end: a broken byte counts as one character of its
// own, so a prefix never ends inside a well-formed character.
#include <cstddef>
#include <string>

namespace Utf8Text {

// True when the text is well-formed UTF-8: no stray continuation bytes, no
// truncated or overlong sequences, no surrogates, nothing above U+10FFFF.
[[nodiscard]] bool isValid(const std::string& text);

// The number of characters (code points) in the text.
[[nodiscard]] std::size_t characterCount(const std::string& text);

// The first `characters` characters of the text (all of it when it has
// fewer).
[[nodiscard]] std::string prefix(const std::string& text, std::size_t characters);

}  // namespace Utf8Text
