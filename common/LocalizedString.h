#pragma once
// localizedString: the texts the code itself shows (button captions,
// questions, share phrases, default names), looked up by key in the strings
// file "Localized_jp" (found through the search paths; it lives in
// "LocalizeString/"). In English the key is looked up in "Localized_en"
// first, read by the same rules; a key that file lacks or leaves empty gives
// the Japanese text, so a missing translation never shows a bare key.
//
// The tables are process-wide, each filled on its first lookup, so a change
// of language shows from the next lookup on. A returned text points into a
// table and stays valid for the life of the process (until resetForTesting).
// Main thread only; no locking.
//
// The file, one entry per line (line feeds only):  "KEY" = "text";
// A line containing "/*" or "//" is a comment and is skipped whole, as is a
// line without "=". The key is what stands before the first "=" minus its
// last character (the space or quote before "="), trimmed of spaces, tabs
// and quotes; the text is what follows, trimmed of spaces and tabs, of
// leading quotes, then of trailing ";" and then trailing quotes; "\n" in it
// becomes a line break; a NUL byte ends the text. The first definition of a
// key wins.
#include <map>
#include <string>
#include <vector>

// The key's text, or `key` itself (the same pointer) when the file does not
// define it or defines it as empty. `comment` is for translators and never
// read. A missing or empty file leaves the table empty, and every later call
// tries to load it again.
const char* localizedString(const char* key, const char* comment);

// Fills a format text taken from the strings file (such as the share or item
// notices) with `args`, the way printf would fill "%s": each "%s" takes the
// next argument in order and "%%" gives one "%". Because the texts are
// content, nothing in them can make it read what was not passed: a "%s"
// without an argument left gives "", any other "%" sequence stays as written,
// and unused arguments are ignored.
[[nodiscard]] std::string fillLocalizedFormat(const std::string& format,
                                              const std::vector<std::string>& args);

namespace LocalizedString {
// The name looked up through the search paths.
inline constexpr const char* kFileName = "Localized_jp";
// The English strings file, beside it.
inline constexpr const char* kEnglishFileName = "Localized_en";
// The table a file text gives, read as described above (the loader's own
// reading, open to tests and the fuzzer). Never fails.
[[nodiscard]] std::map<std::string, std::string> parseTable(const std::string& fileText);
// Empties the tables so the next call loads the file again (tests only).
void resetForTesting();
}  // namespace LocalizedString
