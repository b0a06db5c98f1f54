/*
 * Joins and splits strings, reads JSON content with its translation, and does small number,
 * geometry and UTF-8 work. When the game runs in English, readJsonFromFile also reads the file
 * beside the content and passes both to applyTranslation, which indexes the usable entries by JSON
 * pointer and rebuilds the content in one recursive walk. The other helpers depend only on their
 * arguments and keep nothing between calls.
 */
#include "common/GameUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string_view>

#include "common/GameLanguage.h"
#include "engine/io/FileUtils.h"

std::string MakeStringCombine(int count, ...) {
    std::string result;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        // The compiler does not check these arguments, so each must really be a const char*; a
        // std::string has to be passed through c_str().
        const char* piece = va_arg(args, const char*);
        if (piece) result += piece;
    }
    va_end(args);
    return result;
}

std::list<std::string> stringParse(const std::string& text, const std::string& delimiter) {
    std::list<std::string> pieces;
    if (delimiter.empty()) {
        // Searching for an empty delimiter would never advance.
        pieces.push_back(text);
        return pieces;
    }
    std::string::size_type from = 0;
    // Splitting " a  b" at " " gives "", "a", "" and "b". The search resumes after the whole
    // delimiter, so matches never overlap.
    for (auto at = text.find(delimiter, from); at != std::string::npos; at = text.find(delimiter, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    // The tail is added even when empty, so the result has at least one piece: "" gives a single
    // empty string.
    pieces.push_back(text.substr(from));
    return pieces;
}

namespace {

// One translated text: what the original must still hold, and its English.
struct Replacement {
    // Both pointers refer to strings inside the translation value, which must outlive the map.
    // applyTranslation keeps to this by holding the translation until its walk is done.
    const std::string* ja;
    const std::string* en;
};
using Replacements = std::map<std::string, Replacement>;

Replacements replacementsIn(const engine::Json& translation) {
    Replacements replacements;
    for (const auto& [pointer, entry] : translation["texts"].object_items()) {
        const engine::Json& ja = entry["ja"];
        const engine::Json& en = entry["en"];
        if (!ja.is_string() || !en.is_string() || en.string_value().empty()) continue;
        replacements.emplace(pointer, Replacement{&ja.string_value(), &en.string_value()});
    }
    return replacements;
}

// One walk over the whole value, `pointer` naming where it stands, so a
// file with many texts costs one copy of it, not one per text.
engine::Json translated(const engine::Json& node, std::string& pointer, const Replacements& replacements) {
    // The pointer buffer is shared by the whole recursion. Each child's token is appended before
    // the child is visited and cut off afterwards by resizing to this mark: from "/a", item 2 is
    // visited as "/a/2" and the buffer returns to "/a". Without the cut, the next sibling would
    // look up a wrong pointer.
    const std::size_t mark = pointer.size();
    switch (node.type()) {
        case engine::Json::Type::String: {
            const auto found = replacements.find(pointer);
            if (found != replacements.end() && node.string_value() == *found->second.ja)
                return engine::Json(*found->second.en);
            return node;
        }
        case engine::Json::Type::Array: {
            engine::Json::array items;
            items.reserve(node.array_items().size());
            for (std::size_t i = 0; i < node.array_items().size(); ++i) {
                engine::appendJsonPointerToken(pointer, std::to_string(i));
                items.push_back(translated(node.array_items()[i], pointer, replacements));
                pointer.resize(mark);
            }
            return engine::Json(std::move(items));
        }
        case engine::Json::Type::Object: {
            engine::Json::object members;
            for (const auto& [key, member] : node.object_items()) {
                engine::appendJsonPointerToken(pointer, key);
                members.emplace(key, translated(member, pointer, replacements));
                pointer.resize(mark);
            }
            return engine::Json(std::move(members));
        }
        default:
            // Numbers, booleans and null are kept as they are, even when an entry names their
            // pointer.
            return node;
    }
}

}  // namespace

std::string translationPathFor(const std::string& path) {
    constexpr std::string_view kJson = ".json";
    // A path without the ending just gains the suffix: "notes" gives "notes.en.json".
    const std::string base = path.ends_with(kJson) ? path.substr(0, path.size() - kJson.size()) : path;
    return base + kTranslationSuffix;
}

engine::Json applyTranslation(const engine::Json& content, const engine::Json& translation) {
    const Replacements replacements = replacementsIn(translation);
    // Without a usable entry the walk would only rebuild the same value.
    if (replacements.empty()) return content;
    std::string pointer;
    return translated(content, pointer, replacements);
}

engine::Json readJsonFromFile(std::string path) {
    auto& files = engine::FileUtils::getInstance();
    const std::string text = files.getStringFromFile(path);
    if (text.empty()) return engine::Json();
    engine::Json content = engine::Json::parse(text);
    // The last test covers a translation file that is itself read as content: it is returned as it
    // stands instead of looking for a translation of its own.
    if (currentLanguage() != GameLanguage::English || content.is_null() || path.ends_with(kTranslationSuffix))
        return content;
    const std::string translation = files.getStringFromFile(translationPathFor(path));
    if (translation.empty()) return content;
    return applyTranslation(content, engine::Json::parse(translation));
}

// With rate 2 and dt 0.1 each call moves the value by 0.2: 0.3 becomes 0.1 and gives false, then
// 0.1 would pass zero, is set to exactly 0 and gives true. The next call gives false, so a
// countdown reports its end once.
bool killValue(float& value, float rate, float dt) {
    const float step = rate * dt;
    if (value > 0) {
        value -= step;
        if (value < 0) value = 0;
    } else if (value < 0) {
        value += step;
        if (value > 0) value = 0;
    } else {
        return false;
    }
    return value == 0;
}

// Half of the growth is taken off the origin on each axis. For x 10, width 20 and scale 2 the
// width becomes 40 and x becomes 0, so the centre stays at 20.
engine::Rect getScaledRect(const engine::Rect& rect, float scale) {
    const float width = rect.size.width * scale;
    const float height = rect.size.height * scale;
    return engine::Rect(rect.origin.x - (width - rect.size.width) / 2,
                        rect.origin.y - (height - rect.size.height) / 2, width, height);
}

namespace {

// 1000567 splits into the groups 1, 0 and 567. The first is printed plain and the later ones
// padded to three digits, giving "1,000,567"; without the padding it would read "1,0,567". The
// loop body runs at least once, so 0 gives "0".
std::string groupedThousands(unsigned long long magnitude) {
    std::string text;
    char group[32];
    bool mostSignificant = true;
    // Groups come out least significant first; collect them, then print.
    std::list<unsigned> groups;
    do {
        groups.push_front(unsigned(magnitude % 1000));
        magnitude /= 1000;
    } while (magnitude > 0);
    for (unsigned value : groups) {
        std::snprintf(group, sizeof group, mostSignificant ? "%u" : "%03u", value);
        if (!mostSignificant) text += ",";
        text += group;
        mostSignificant = false;
    }
    return text;
}

}  // namespace

std::string convHumanReading(long long value, bool abbreviate, bool keepThousands) {
    std::string text;
    // The magnitude of the most negative value does not fit a signed type.
    unsigned long long magnitude = static_cast<unsigned long long>(value);
    if (value < 0) {
        text = "-";
        // Unsigned arithmetic wraps, so this negates without overflow: -5 converts to 2^64 - 5,
        // and subtracting that from 0 leaves 5. The most negative value gives 2^63.
        magnitude = 0ULL - magnitude;
    }
    char fraction[8];
    if (abbreviate && magnitude >= 1000000ULL) {
        // For 1234567 the remainder 234567 divided by 10000 gives 23, hence "1.23m". Two padded
        // digits matter for 1050000, where the quotient is 5 and the text must be "1.05m".
        std::snprintf(fraction, sizeof fraction, "%02u", unsigned(magnitude % 1000000ULL / 10000ULL));
        return text + groupedThousands(magnitude / 1000000ULL) + "." + fraction + "m";
    }
    if (abbreviate && magnitude >= 1000ULL && !keepThousands) {
        // 999999 gives 999 and 99, hence "999.99k"; truncating keeps it from becoming "1000.00k".
        // When abbreviating, millions have already returned above, so the whole part has at most
        // three digits and needs no grouping.
        std::snprintf(fraction, sizeof fraction, "%02u", unsigned(magnitude % 1000ULL / 10ULL));
        return text + std::to_string(magnitude / 1000ULL) + "." + fraction + "k";
    }
    return text + groupedThousands(magnitude);
}

int utf8_length(const std::string& text) {
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        // The high bits of the lead byte give the length of the sequence: 0xE3 matches the 1110
        // pattern and announces three bytes. A continuation byte in lead position matches no
        // pattern and reaches the throw.
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        } else {
            throw std::runtime_error("utf8_length: invalid UTF-8");
        }
        // Must come before the loop below, which reads up to length - 1 bytes past the lead. The
        // subtraction cannot wrap, because at is less than size here.
        if (size - at < length) throw std::runtime_error("utf8_length: string too short");
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) {
                throw std::runtime_error("utf8_length: expected continuation byte");
            }
        }
        at += length;
    }
    return int(at);
}

// Finds the point of the segment nearest to the centre and compares squared distances, which needs
// no square root. A segment lying wholly inside the circle counts, and so does one that just
// touches it.
bool checkCircleContainsLine(engine::Vec2 centre, float radius, engine::Vec2 start, engine::Vec2 end) {
    const engine::Vec2 d = end - start;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    // A point has no direction; the NaN this would give compares false anyway.
    if (lengthSquared == 0) return false;
    const engine::Vec2 toCentre = centre - start;
    float t = (toCentre.x * d.x + toCentre.y * d.y) / lengthSquared;
    // t is 0 at start and 1 at end; clamping keeps the nearest point on the segment instead of the
    // endless line. From (0,0) to (10,0) with centre (13,4), t is 1.3 and becomes 1, so the gap is
    // (3,4) and a radius of 5 just reaches it.
    t = std::clamp(t, 0.0f, 1.0f);
    const engine::Vec2 closest = start + d * t;
    const engine::Vec2 gap = centre - closest;
    return radius * radius >= gap.x * gap.x + gap.y * gap.y;
}
