/*
 * Text helpers for the content checks, all working on UTF-8 bytes. holdsJapanese and quoted step
 * through a text with nextCodePoint, while placeholderDifference counts the placeholders of two
 * texts and words the surplus on either side.
 */
#include "tools/content-check/TranslationText.h"

#include <map>
#include <vector>

namespace content {

namespace {

// The code point starting at text[i], advancing i; a broken sequence gives
// its lead byte alone (the strings check reports invalid UTF-8).
char32_t nextCodePoint(const std::string& text, size_t& i) {
    // The lead is consumed before anything is tested, so i moves on by at least one byte and the
    // callers' loops end on any input. Here length counts only the bytes after the lead.
    const auto lead = static_cast<unsigned char>(text[i++]);
    size_t length = 0;
    char32_t value = lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        value = lead & 0x07;
    }
    for (size_t k = 0; k < length; ++k) {
        // The byte that breaks a sequence is not consumed and starts the next character: E3 81 41
        // returns 0xE3 and leaves i at 41.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return lead;
        value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return value;
}

// The ranges cover CJK punctuation with the kana, two blocks of ideographs, and the half- and
// full-width forms. A text whose only such character is a full-width exclamation mark therefore
// counts as Japanese.
bool japanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Each placeholder with the number of times the text holds it. A marker is
// read as the game reads it: "/$ " up to the next " $/".
std::map<std::string, int> placeholders(const std::string& text) {
    std::map<std::string, int> found;
    for (size_t open = text.find("/$ "); open != std::string::npos; open = text.find("/$ ", open + 3)) {
        const size_t close = text.find(" $/", open + 3);
        // With no closing mark after this point, no later opening mark could be closed either.
        if (close == std::string::npos) break;
        // The key is the whole marker with its contents, so two markers with different words
        // inside are different placeholders.
        ++found[text.substr(open, close + 3 - open)];
        open = close;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++found["a line break"];
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == 's') ++found["%s"];
            ++i;  // "%%" is a percent sign, not a placeholder
        }
    }
    return found;
}

// Gives "a", "a and b" or "a, b and c"; the separator is put before an item, and the last one gets
// "and".
std::string listed(const std::vector<std::string>& items) {
    std::string all;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) all += i + 1 == items.size() ? " and " : ", ";
        all += items[i];
    }
    return all;
}

// "x" or "x (2 more)": what one side holds beyond the other.
std::vector<std::string> beyond(const std::map<std::string, int>& mine,
                                const std::map<std::string, int>& theirs) {
    std::vector<std::string> extra;
    for (const auto& [placeholder, count] : mine) {
        const auto other = theirs.find(placeholder);
        // The number is the surplus, not the total: three "%s" against one give 2.
        const int more = count - (other == theirs.end() ? 0 : other->second);
        if (more <= 0) continue;
        extra.push_back(more == 1 ? placeholder : placeholder + " (" + std::to_string(more) + " times)");
    }
    return extra;
}

}  // namespace

bool holdsJapanese(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        if (japanese(nextCodePoint(text, i))) return true;
    }
    return false;
}

// Only counts are compared, so placeholders may change their order in the English. If the Japanese
// has two "%s" and the English one "%s" and a line break, the result is "the English lacks %s and
// adds a line break". An empty result means that they match.
std::string placeholderDifference(const std::string& ja, const std::string& en) {
    const auto inJa = placeholders(ja);
    const auto inEn = placeholders(en);
    const auto lacks = beyond(inJa, inEn);
    const auto adds = beyond(inEn, inJa);
    if (lacks.empty() && adds.empty()) return "";
    std::string difference = "the English";
    if (!lacks.empty()) difference += " lacks " + listed(lacks);
    if (!lacks.empty() && !adds.empty()) difference += " and";
    if (!adds.empty()) difference += " adds " + listed(adds);
    return difference;
}

std::string quoted(const std::string& text) {
    constexpr size_t kLongest = 24;
    std::string quote = "\"";
    size_t characters = 0;
    for (size_t i = 0; i < text.size();) {
        // The test runs only while text is left, so exactly 24 characters are quoted whole and the
        // ellipsis appears from the 25th on.
        if (characters == kLongest) {
            quote += "…";
            break;
        }
        const size_t start = i;
        nextCodePoint(text, i);
        if (text[start] == '\n')
            quote += "\\n";
        else
            quote.append(text, start, i - start);
        ++characters;
    }
    return quote + "\"";
}

}  // namespace content
