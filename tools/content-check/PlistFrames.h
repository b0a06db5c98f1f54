#pragma once
// PlistFrames: the frames and texture file of a sprite-sheet description (an
// XML property list with a "frames" dictionary and a "metadata" dictionary
// holding "textureFileName"), read by the game's own SpriteSheet reader so
// that a frame the game would skip is known as broken here too.
//
// A value type filled by `read`; it holds nothing once the file is gone.
#include <set>
#include <string>

namespace content {

class PlistFrames {
public:
    enum class Frame { Loads, Missing, Broken };

    // Reads the file. Returns false (and leaves the object empty) when the file
    // cannot be read or is not such a property list; `error` then says why.
    bool read(const std::string& path, std::string* error);

    // Loads: the game makes a frame of it. Missing: the sheet has no entry of
    // that name. Broken: the entry is there but the game skips it (a size
    // that is zero, negative, not finite or out of range, or a sheet whose
    // format the game cannot read).
    [[nodiscard]] Frame frame(const std::string& name) const;
    [[nodiscard]] bool has(const std::string& name) const { return frame(name) != Frame::Missing; }
    // False when the sheet's "format" is not one the game reads (0 to 3).
    [[nodiscard]] bool formatReadable() const { return formatReadable_; }
    // The texture named by the metadata, relative to the plist's folder; "" when absent.
    [[nodiscard]] const std::string& texture() const { return texture_; }

private:
    std::set<std::string> loads_;
    std::set<std::string> broken_;
    bool formatReadable_ = false;
    std::string texture_;
};

}  // namespace content
