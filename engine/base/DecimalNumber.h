#pragma once
// parseDecimal: reads a whole text as a decimal number ("2", "-0.5", "1e3"),
// the same in every locale. The web's C++ library has no from_chars for
// floating point; this is the one reader the program's own texts (the
// command line, input scripts) go through instead. False, with `*value`
// unspecified, for an empty text, leading blanks or a '+', or anything left
// over after the number.
#include <locale>
#include <sstream>
#include <string>

namespace engine {

inline bool parseDecimal(const std::string& text, double* value) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t') return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> std::noskipws >> *value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

}  // namespace engine
