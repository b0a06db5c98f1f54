#pragma once
// Utf8: writing one Unicode code point as UTF-8, the encoding every text of
// the program is kept in. Pure; safe from any thread.
#include <string>

namespace engine {

// Appends the 1- to 4-byte UTF-8 form of `codePoint` to `out`.
// REQUIRES: codePoint <= 0x10FFFF (callers replace anything larger first).
inline void appendUtf8(std::string& out, char32_t codePoint) {
    const char32_t c = codePoint;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace engine
