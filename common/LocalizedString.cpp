/*
 * Turns a key into display text through two lazily filled tables, and fills the argument slots of
 * format texts. A lookup asks loadedTable for the table of the current language; that reads and
 * parses the file when the table is empty and registers the reset. textIn then treats a missing
 * key and an empty text alike, which lets localizedString fall from English to Japanese and then
 * to the key itself. fillLocalizedFormat keeps no state and does not touch the tables.
 */
#include "common/LocalizedString.h"

#include <map>
#include <string>

#include "common/GameLanguage.h"
#include "common/GameUtil.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"

namespace {

using Table = std::map<std::string, std::string>;

// One table for each strings file, filled on its first lookup.
Table& japaneseTable() {
    static Table entries;
    return entries;
}

Table& englishTable() {
    static Table entries;
    return entries;
}

std::string trimSpacesAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string trimLeading(std::string text, char c) {
    const auto first = text.find_first_not_of(c);
    return first == std::string::npos ? "" : text.substr(first);
}

// A text made only of c gives an empty string, as in trimLeading.
std::string trimTrailing(std::string text, char c) {
    const auto last = text.find_last_not_of(c);
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

// Scans left to right and knows no escape but the line break: two backslashes followed by n give
// one backslash and a line break. A lone backslash at the end is copied as it is.
std::string replaceEscapedLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// For the line "OK" = "Yes"; the first equals sign is at index 5, so the key part is the first 4
// characters, "OK" with its quotes, which trims to OK. The rest loses its space and leading quote,
// then the semicolon, then the closing quote, and leaves Yes.
void parseLine(const std::string& line, std::map<std::string, std::string>& entries) {
    if (line.find("/*") != std::string::npos || line.find("//") != std::string::npos) return;
    const auto equals = line.find('=');
    if (equals == std::string::npos) return;
    // The file writes a space or the closing quote right before "=", and the
    // key is everything before that one character.
    std::string key = line.substr(0, equals == 0 ? 0 : equals - 1);
    std::string text = line.substr(equals + 1);
    key = trimTrailing(trimLeading(trimSpacesAndTabs(key), '"'), '"');
    // The semicolon has to go before the closing quote, which is not at the end of the text until
    // then.
    text = trimTrailing(trimTrailing(trimLeading(trimSpacesAndTabs(text), '"'), ';'), '"');
    // Texts are handed out as C strings, which end at a NUL: cut there, so
    // the table holds exactly what is shown.
    text = text.substr(0, text.find('\0'));
    entries.emplace(key, replaceEscapedLineBreaks(text));
}

Table& loadedTable(Table& table, const char* fileName) {
    // Empty doubles as not loaded yet, so a file that yields no entries, such as one of comments
    // only, is read again on each lookup.
    if (!table.empty()) return table;
    const std::string content = engine::FileUtils::getInstance().getStringFromFile(fileName);
    if (content.empty()) return table;
    table = LocalizedString::parseTable(content);
    // A reset of the registry makes the next lookup read the file again.
    engine::SingletonRegistry::add(&LocalizedString::resetForTesting, engine::SingletonRegistry::Stage::Last);
    return table;
}

// The key's non-empty text in `table`, or null.
const char* textIn(const Table& table, const char* key) {
    // The pointer returned below is into the map's own string, so it holds only while that entry
    // is neither changed nor erased; a filled table is not written again before a reset.
    const auto found = table.find(key);
    if (found == table.end() || found->second.empty()) return nullptr;
    return found->second.c_str();
}

}  // namespace

const char* localizedString(const char* key, const char* /*comment*/) {
    if (!key) return key;
    if (currentLanguage() == GameLanguage::English) {
        if (const char* text = textIn(loadedTable(englishTable(), LocalizedString::kEnglishFileName), key))
            return text;
    }
    const char* text = textIn(loadedTable(japaneseTable(), LocalizedString::kFileName), key);
    return text ? text : key;
}

std::string fillLocalizedFormat(const std::string& format, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(format.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The NUL stands in for the character past the end, so a final percent sign matches
        // neither case and is copied.
        const char after = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && after == 's') {
            // The s is skipped even when no argument is left: "%s x%s" with the one argument A
            // gives "A x". Inserted arguments are not scanned again, so a percent sign in them
            // stays as text.
            if (next < args.size()) text += args[next++];
            ++i;
        } else if (format[i] == '%' && after == '%') {
            text += '%';
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

namespace LocalizedString {

std::map<std::string, std::string> parseTable(const std::string& fileText) {
    std::map<std::string, std::string> entries;
    for (const std::string& line : stringParse(fileText, "\n")) parseLine(line, entries);
    return entries;
}

// Empties both tables whichever one registered it, and so ends the life of every pointer handed
// out from them.
void resetForTesting() {
    japaneseTable().clear();
    englishTable().clear();
}
}  // namespace LocalizedString
