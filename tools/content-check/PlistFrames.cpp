/*
 * Sorts the frames of a sprite sheet into two sets of names, those with geometry and those
 * without, and answers lookups from these sets. Nothing is parsed again after read.
 */
#include "tools/content-check/PlistFrames.h"

#include <fstream>
#include <sstream>

#include "engine/media/SpriteSheet.h"

namespace content {

bool PlistFrames::read(const std::string& path, std::string* error) {
    *this = PlistFrames();
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::SpriteSheet sheet;
    // A file that did not open leaves the stream failed, so no parse is tried.
    if (!in || !sheet.read(text.str())) {
        if (error) *error = "not a sprite sheet: an XML property list with a \"frames\" dictionary";
        return false;
    }
    for (const engine::SpriteSheet::Frame& entry : sheet.frames()) {
        (entry.geometry ? loads_ : broken_).insert(entry.name);
    }
    formatReadable_ = sheet.formatReadable();
    texture_ = sheet.textureFileName();
    return true;
}

PlistFrames::Frame PlistFrames::frame(const std::string& name) const {
    // A name found in both sets counts as loading.
    if (loads_.count(name)) return Frame::Loads;
    return broken_.count(name) ? Frame::Broken : Frame::Missing;
}

}  // namespace content
