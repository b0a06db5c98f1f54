/*
 * Parses decimals through a stream fixed to the classic locale.
 */
#include "app/DecimalText.h"

#include <locale>
#include <sstream>
#include <string>

bool readDecimal(std::string_view text, double* value) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t') return false;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double read = 0;
    in >> std::noskipws >> read;
    // Leftover text, as in "2x", is refused too, and `*value` stays untouched.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
    *value = read;
    return true;
}
