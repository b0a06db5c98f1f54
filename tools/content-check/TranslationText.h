#pragma once
// What the checker compares between a Japanese text and its English form:
// whether a text is Japanese at all (it then needs a translation), the
// placeholders the game fills in or obeys, which the English must keep, and
// a short quote of a text for a report line. Plain functions.
#include <string>

namespace content {

// Whether the text holds a Japanese character: ideographic punctuation,
// kana, CJK ideographs or a full-width form (U+3000-30FF, U+3400-4DBF,
// U+4E00-9FFF, U+FF00-FFEF), as tools/translations/update-skeleton decides.
[[nodiscard]] bool holdsJapanese(const std::string& text);

// "" when both texts hold the same placeholders (a "/$ KEY $/" marker, a
// "%s", a line break) the same number of times; otherwise what the English
// lacks and what it adds, e.g. "the English lacks /$ PLAYER_NAME $/ and adds
// a line break".
[[nodiscard]] std::string placeholderDifference(const std::string& ja, const std::string& en);

// The text in double quotes, cut after 24 characters with "…" and its line
// breaks shown as \n, so a report stays one line.
[[nodiscard]] std::string quoted(const std::string& text);

}  // namespace content
