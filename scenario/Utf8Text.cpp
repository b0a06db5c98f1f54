#include "scenario/Utf8Text.h"

namespace {

// The length of the well-formed sequence starting at `at`, or 0 when the
// bytes there do not form one.
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms and surrogates would let two spellings of one text
    // compare differently.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

// Steps over one character, a broken byte counting as one.
std::size_t next(const std::string& text, std::size_t at) {
    const std::size_t length = sequenceLength(text, at);
    return at + (length ? length : 1);
}

}  // namespace

namespace Utf8Text {

bool isValid(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (!length) return false;
        at += length;
    }
    return true;
}

std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at = next(text, at)) ++count;
    return count;
}

std::string prefix(const std::string& text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t taken = 0; taken < characters && at < text.size(); ++taken) at = next(text, at);
    return text.substr(0, at);
}

}  // namespace Utf8Text
