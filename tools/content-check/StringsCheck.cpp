/*
 * Checks the Japanese and English strings files, first each by itself and then against each other.
 * checkStringsFile reads one file, tests its bytes line by line, loads it into a LocalizedStrings
 * and applies the rules on formats, name lengths and the retry message. checkStrings runs it for
 * both files and, when both could be read, compares their keys and placeholders through the loaded
 * tables. Problems go to ctx.report under a line number or a key, and one bad text does not stop
 * the remaining checks.
 */
#include "tools/content-check/StringsCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/io/RegularFile.h"
#include "tools/content-check/LocalizedStrings.h"
#include "tools/content-check/TranslationText.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// Counts printf conversions; "%%" is a literal percent and not counted.
int conversions(const std::string& text, bool* onlyS) {
    // The result and onlyS must be read together: "%d" counts as one conversion but clears onlyS,
    // and so does a lone "%" at the end of the text. A text without conversions gives 0 and leaves
    // onlyS true.
    int n = 0;
    *onlyS = true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // Stepping over the second percent sign keeps "%%s" from being read as a percent sign
            // followed by "%s".
            ++i;
            continue;
        }
        ++n;
        if (i + 1 >= text.size() || text[i + 1] != 's') *onlyS = false;
    }
    return n;
}

// Whether the bytes are well-formed UTF-8: no stray continuation byte, no
// truncated sequence, no overlong form, surrogate or value past U+10FFFF.
bool validUtf8(const std::string& text) {
    // Each round decodes one character and moves i past it. The lead byte gives the length and the
    // top bits, and each continuation byte adds six more: E3 81 82 starts with 3, becomes 0xC1 and
    // ends as 0x3042.
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t value = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            value = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            value = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            value = b & 0x07;
        } else {
            // What is left is a continuation byte with no lead before it, or a byte from F8 up,
            // which starts no UTF-8 sequence.
            return false;
        }
        // This must come before the loop below, which reads length - 1 bytes after the lead
        // without a bounds check of its own.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            value = (value << 6) | (c & 0x3F);
        }
        // The smallest value that needs each length, indexed by length; entries 0 and 1 only fill
        // the places, as length is 2 to 4 here. C0 80 decodes to 0, below 0x80, and is rejected as
        // overlong, while ED A0 80 gives 0xD800, a surrogate.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// One strings file: read as the game reads it, the keys the code asks for and
// the rules on their texts. `english` names the English file, whose names
// may be longer and whose missing file or keys fall back to the Japanese.
// False when the file cannot be read.
bool checkStringsFile(CheckContext& ctx, const std::string& file, bool english, LocalizedStrings& strings) {
    std::string text;
    const engine::FileReadStatus status =
        engine::readRegularFile((fs::path(ctx.root()) / file).string(), text);
    if (status == engine::FileReadStatus::Missing) {
        ctx.report(file, "",
                   english ? "file is missing (every text would show in Japanese)"
                           : "file is missing (every text would show its key)");
        return false;
    }
    if (status != engine::FileReadStatus::Read) {
        ctx.report(file, "", engine::describeFileReadStatus(status));
        return false;
    }
    {
        // Going line by line gives the report a line number. The split cannot break a good
        // character, since a newline byte is never part of a longer UTF-8 sequence.
        std::istringstream lines(text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            if (!validUtf8(line))
                ctx.report(file, "line " + std::to_string(number),
                           "is not valid UTF-8: the game shows its texts as they are, garbled");
        }
    }
    // This fills the caller's table, which checkStrings compares later, and the line lists read
    // just below.
    strings.load(text);
    for (int n : strings.carriageReturns())
        ctx.report(file, "line " + std::to_string(n),
                   "ends in a carriage return, which would stay in the text");
    for (int n : strings.nulBytes())
        ctx.report(file, "line " + std::to_string(n),
                   "holds a NUL byte; the game shows the text only up to it");
    for (int n : strings.skipped())
        ctx.report(file, "line " + std::to_string(n),
                   "holds \"//\" or \"/*\", so the game skips the whole line");
    // Texts used as printf formats must hold exactly the arguments the code passes.
    const std::map<std::string, int> keys = {{"TEST_STRING1", 0},
                                             {"OK", 0},
                                             {"YES", 0},
                                             {"NO", 0},
                                             {"NETWORK_RETRY_TITLE", 0},
                                             {"NETWORK_RETRY_MSG", 0},
                                             {"NETWORK_RETRY_BTN1", 0},
                                             {"DEFAULT_FAMILY_NAME", 0},
                                             {"DEFAULT_NAME", 0},
                                             {"Please input family name", 0},
                                             {"Please input last name", 0},
                                             {"Player name is [%s %s]. alright?", 2},
                                             {"RESET_CONFIRM_MESSAGE", 0},
                                             {"QUIT_CONFIRM_MESSAGE", 0},
                                             {"Skip Prologue?", 0},
                                             {"Skip Tutorial?", 0},
                                             {"EVOLUTION_MENT", 0},
                                             {"SHARE_MENT_EVOL", 1},
                                             {"SHARE_MENT_STAGE", 0},
                                             {"SHARE_MENT_TOKU", 0},
                                             {"TWITTER_SHARE_PHRASE", 0},
                                             {"Let got the item to share", 0},
                                             {"Facebook Share Error. Please check Facebook App", 0},
                                             {"[%s] Item recieved", 1},
                                             {"Use [%s] Item?", 1},
                                             {"You use [%s] Item", 1},
                                             {"Movie Ad not yet ready", 0},
                                             {"SAVE_TROUBLE_THIS_SESSION", 0},
                                             {"SAVE_TROUBLE_RIGHT_NOW", 0},
                                             {"SAVE_TROUBLE_FOLDER_READ_ONLY", 0},
                                             {"SAVE_TROUBLE_FILE_READ_ONLY", 0},
                                             {"SAVE_TROUBLE_NOT_A_FILE", 1},
                                             {"SAVE_TROUBLE_CANNOT_OPEN", 0},
                                             {"SAVE_TROUBLE_DISK_FULL", 0},
                                             {"SAVE_TROUBLE_OTHER_OWNER", 1},
                                             {"SAVE_TROUBLE_NOT_PERMITTED", 1},
                                             {"SAVE_TROUBLE_DATA_FOLDER", 0},
                                             {"SAVE_TROUBLE_BUSY", 0},
                                             {"SAVE_TROUBLE_DISK_ERROR", 0},
                                             {"SAVE_TROUBLE_SAVED_AGAIN", 0},
                                             {"SAVE_TROUBLE_SAVED_AGAIN_REASON", 0},
                                             {"SAVE_KIND_FOLDER", 0},
                                             {"SAVE_KIND_PIPE", 0},
                                             {"SAVE_KIND_DEVICE", 0},
                                             {"SAVE_KIND_SOCKET", 0},
                                             {"SAVE_KIND_OTHER", 0},
                                             {"SAVE_KIND_LINK", 2}};
    // Each key is paired with the number of "%s" its text must hold. A key the code starts to ask
    // for has to be added here, or its text goes without these checks.
    for (const auto& [key, args] : keys) {
        const std::string* text = strings.find(key);
        if (!text) {
            // An English key missing is reported with the other untranslated ones.
            if (!english) ctx.report(file, key, "no text: the key itself would be shown");
            continue;
        }
        bool onlyS = true;
        const int n = conversions(*text, &onlyS);
        // Both tests are needed: "%d" for a key with one argument has the right count but the
        // wrong kind. For a key with no arguments, "100%" already fails, because the bare percent
        // sign counts as a conversion.
        if (n != args || !onlyS) {
            ctx.report(
                file, key,
                "must hold exactly " + std::to_string(args) + " \"%s\" (and \"%%\" for a percent sign)");
        }
    }
    for (const char* name : {"DEFAULT_FAMILY_NAME", "DEFAULT_NAME"}) {
        const std::string* text = strings.find(name);
        if (!text || !validUtf8(*text)) continue;  // invalid text is reported by its line
        // The name fields take three characters, eight in English (Latin
        // names are longer); count UTF-8 lead bytes.
        const auto chars = std::count_if(text->begin(), text->end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        if (!english && chars > 3)
            ctx.report(file, name, "is longer than the three characters a name field takes");
        if (english && chars > 8)
            ctx.report(file, name, "is longer than the eight characters a name field takes in English");
    }
    // The plain retry dialog (height 200) leaves its message a box of one
    // 24-point line, 440 points wide; more is cut off. Wide characters take a
    // full em, ASCII about half of one.
    if (const std::string* text = strings.find("NETWORK_RETRY_MSG")) {
        // Continuation bytes add nothing, so each character is counted once, at its first byte.
        // Eighteen wide characters make 18 * 24 = 432 points and fit, while nineteen make 456 and
        // do not; in ASCII, 36 characters fit and 37 make 444.
        double ems = 0;
        for (const char c : *text) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80)
                ems += 0.5;
            else if ((b & 0xC0) != 0x80)
                ems += 1;
        }
        if (text->find('\n') != std::string::npos || ems * 24 > 440) {
            ctx.report(
                file, "NETWORK_RETRY_MSG",
                "must fit one line of the plain retry dialog (about 18 wide characters, no line break)");
        }
    }
    // True means only that the file was read and loaded; problems may still have been reported.
    return true;
}

}  // namespace

void checkStrings(CheckContext& ctx) {
    LocalizedStrings japanese;
    LocalizedStrings english;
    const bool haveJapanese = checkStringsFile(ctx, "LocalizeString/Localized_jp", false, japanese);
    // The call stands first in the condition so that the English file gets its own checks even
    // when the Japanese one could not be read. The comparison below needs both tables.
    if (!checkStringsFile(ctx, "LocalizeString/Localized_en", true, english) || !haveJapanese) return;
    // The English file must hold the Japanese file's keys, and only those.
    const std::string file = "LocalizeString/Localized_en";
    std::set<std::string> asked;
    for (const auto& line : japanese.lines()) {
        const std::string* ja = japanese.find(line.key);
        // Lines are walked instead of the table so that reports follow the file's order and can
        // name the Japanese line.
        if (ja == nullptr || !asked.insert(line.key).second) continue;  // a repeated key counts once
        const std::string* en = english.find(line.key);
        if (en == nullptr) {
            ctx.report(file, line.key,
                       "no English text for " + quoted(*ja) + " (Localized_jp line " +
                           std::to_string(line.number) + "; the Japanese is shown)");
        } else if (const std::string difference = placeholderDifference(*ja, *en); !difference.empty()) {
            ctx.report(file, line.key, "placeholders differ from the Japanese: " + difference);
        }
    }
    for (const auto& line : english.lines()) {
        // The reverse direction has no set of keys already seen, so each English line with such a
        // key gets its own report, under its line number.
        if (japanese.find(line.key) == nullptr && english.find(line.key) != nullptr)
            ctx.report(file, "line " + std::to_string(line.number),
                       "English text for \"" + line.key +
                           "\", a key Localized_jp no longer has (it is never shown)");
    }
}

}  // namespace content
