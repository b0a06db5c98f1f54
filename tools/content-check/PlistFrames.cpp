/*
 * Loads a sprite sheet through the engine's reader and sorts its frame names into a loading set
 * and a broken set, which the name lookup then asks.
 */
#include "tools/content-check/PlistFrames.h"

#include "engine/io/RegularFile.h"
#include "engine/media/SpriteSheet.h"

namespace content {

// Resetting first keeps a failed read from leaving an earlier sheet's frames behind.
bool PlistFrames::read(const std::string& path, std::string* error) {
    *this = PlistFrames();
    std::string text;
    if (const engine::FileReadStatus status = engine::readRegularFile(path, text);
        status != engine::FileReadStatus::Read) {
        if (error) *error = engine::describeFileReadStatus(status);
        return false;
    }
    engine::SpriteSheet sheet;
    if (!sheet.read(text)) {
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

// A name standing in both sets counts as Loads, since that set is asked first.
PlistFrames::Frame PlistFrames::frame(const std::string& name) const {
    if (loads_.count(name)) return Frame::Loads;
    return broken_.count(name) ? Frame::Broken : Frame::Missing;
}

}  // namespace content
