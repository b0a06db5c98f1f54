/*
 * Reads an XML property list into frame names and checked geometry. The read method finds the top
 * dictionary, settles the format from the metadata, then has geometryOf collect each frame's
 * numbers under that format's keys and check them before they are narrowed to float. A bad frame
 * loses only its own geometry, while text that does not parse or lacks the needed dictionaries
 * makes the whole read fail.
 */
#include "engine/media/SpriteSheet.h"

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

namespace engine {
namespace {

// Property-list values are written as "{{x,y},{w,h}}", "{x,y}" or plain
// numbers; all we need is the numbers in order. Read as double so that a
// value too large for a float shows up as out of range rather than infinity.
std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> numbers;
    const char* p = text.c_str();
    while (*p) {
        // Only characters that can begin a number are tried; braces, commas and spaces are stepped
        // over, so "{{2,3},{40,50}}" gives 2, 3, 40, 50.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            double value = std::strtod(p, &end);
            // A lone sign or dot is no number and strtod does not advance; without this step the
            // loop would never end.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// The limit is inclusive and holds for both signs: -65536 passes, 65537 does not.
bool inRange(double value) {
    return std::isfinite(value) && std::fabs(value) <= SpriteSheet::kMaxExtent;
}

// A <dict> read into key -> value node.
struct Dict {
    // A vector rather than a map, so that frames keep their file order. The nodes are handles into
    // the parsed document and must not outlive it.
    std::vector<std::pair<std::string, pugi::xml_node>> entries;

    explicit Dict(pugi::xml_node dict) {
        // A null node has no children, so a missing dictionary simply becomes an empty Dict.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            pugi::xml_node value = key.next_sibling();
            if (value) entries.emplace_back(key.text().get(), value);
        }
    }
    // The first entry wins when a key is repeated; an absent key gives a null node, whose text
    // reads as "".
    [[nodiscard]] pugi::xml_node get(const char* name) const {
        for (const auto& [key, value] : entries) {
            if (key == name) return value;
        }
        return {};
    }
    [[nodiscard]] std::string string(const char* name) const { return get(name).text().get(); }
    [[nodiscard]] double number(const char* name, double fallback = 0) const {
        pugi::xml_node value = get(name);
        return value ? value.text().as_double(fallback) : fallback;
    }
    // A property list writes a boolean as an element named true or false, so the element's name is
    // compared, not its text.
    [[nodiscard]] bool boolean(const char* name) const {
        pugi::xml_node value = get(name);
        return value && std::string(value.name()) == "true";
    }
    [[nodiscard]] std::vector<double> numbers(const char* name) const { return numbersIn(string(name)); }
};

constexpr int kUnreadableFormat = -1;

int formatOf(const Dict& metadata) {
    double format = metadata.number("format", 0);
    // Checked before the cast, since converting a double outside int's range is undefined. A
    // format of 2.5 fails the trunc comparison.
    if (!std::isfinite(format) || format != std::trunc(format) || format < 0 || format > 3)
        return kUnreadableFormat;
    return int(format);
}

// The numbers of a frame as written, before any is checked.
struct Written {
    std::vector<double> rect;
    std::vector<double> offset;
    std::vector<double> source;
    bool rotated = false;
};

Written writtenFrame(const Dict& frame, int format) {
    Written w;
    // Format 0 has a key for each number, so these lists have their full length even when keys are
    // missing. A missing width reads as 0 and is turned down later by geometryOf's size check.
    if (format == 0) {
        w.rect = {frame.number("x"), frame.number("y"), frame.number("width"), frame.number("height")};
        w.offset = {frame.number("offsetX"), frame.number("offsetY")};
        w.source = {frame.number("originalWidth"), frame.number("originalHeight")};
    } else if (format == 1 || format == 2) {
        w.rect = frame.numbers("frame");
        // The flag counts in format 2 only; a format 1 frame stays unrotated even if it carries
        // the key.
        w.rotated = format == 2 && frame.boolean("rotated");
        w.offset = frame.numbers("offset");
        w.source = frame.numbers("sourceSize");
    } else if (format == 3) {
        w.rect = frame.numbers("textureRect");
        w.rotated = frame.boolean("textureRotated");
        w.offset = frame.numbers("spriteOffset");
        w.source = frame.numbers("spriteSourceSize");
    }
    return w;
}

std::optional<SpriteSheet::Geometry> geometryOf(const Dict& frame, int format) {
    if (format == kUnreadableFormat) return std::nullopt;
    Written w = writtenFrame(frame, format);
    if (w.rect.size() != 4) return std::nullopt;
    // An offset or source size written in another shape is left out, as
    // packers omit them; one written with bad numbers breaks the frame.
    if (w.offset.size() != 2) w.offset = {0, 0};
    if (w.source.size() != 2) w.source = {0, 0};
    for (const auto* list : {&w.rect, &w.offset, &w.source}) {
        for (double value : *list) {
            if (!inRange(value)) return std::nullopt;
        }
    }
    if (w.rect[2] <= 0 || w.rect[3] <= 0) return std::nullopt;
    SpriteSheet::Geometry g;
    g.rect = Rect(float(w.rect[0]), float(w.rect[1]), float(w.rect[2]), float(w.rect[3]));
    g.rotated = w.rotated;
    g.offset = Vec2(float(w.offset[0]), float(w.offset[1]));
    g.source = Size(float(w.source[0]), float(w.source[1]));
    // Covers both an omitted source size, set to zero above, and one with a side that is not
    // positive: a source of {0,64} with a 40 by 50 rectangle becomes 40 by 50.
    if (g.source.width <= 0 || g.source.height <= 0) g.source = g.rect.size;
    return g;
}

}  // namespace

bool SpriteSheet::read(const std::string& text) {
    *this = SpriteSheet();
    pugi::xml_document document;
    if (text.empty() || !document.load_buffer(text.data(), text.size())) return false;
    // A missing plist element gives a null node whose child is null as well, so one check covers
    // both levels.
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root) return false;
    Dict top(root);
    pugi::xml_node framesNode = top.get("frames");
    if (!framesNode) return false;
    Dict metadata(top.get("metadata"));
    // Settled before the frames, as it decides which keys are read. Without metadata the Dict is
    // empty and the format falls back to 0.
    const int format = formatOf(metadata);
    formatReadable_ = format != kUnreadableFormat;
    textureFileName_ = metadata.string("textureFileName");
    if (textureFileName_.empty()) textureFileName_ = metadata.string("realTextureFileName");
    // The loop binds to a member of the temporary Dict, which keeps the whole Dict alive until the
    // loop ends.
    for (const auto& [name, value] : Dict(framesNode).entries) {
        frames_.push_back({name, geometryOf(Dict(value), format)});
    }
    return true;
}

}  // namespace engine
