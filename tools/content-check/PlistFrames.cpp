#include "tools/content-check/PlistFrames.h"

#include <pugixml.hpp>

namespace content {

namespace {

// In a property-list dictionary every value follows its <key>; this finds the
// value element of `key`, or an empty node.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.child_value()) == key) {
            return k.next_sibling();
        }
    }
    return {};
}

}  // namespace

bool PlistFrames::read(const std::string& path, std::string* error) {
    frames_.clear();
    texture_.clear();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        if (error) *error = std::string("not readable as XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node top = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(top, "frames");
    if (!top || std::string(frames.name()) != "dict") {
        if (error) *error = "no \"frames\" dictionary";
        return false;
    }
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        frames_.insert(k.child_value());
    }
    texture_ = valueOf(valueOf(top, "metadata"), "textureFileName").child_value();
    return true;
}

}  // namespace content
