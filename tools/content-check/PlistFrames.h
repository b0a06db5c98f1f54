#pragma once
// PlistFrames: the frame names and texture file of a sprite-sheet description
// (an XML property list with a "frames" dictionary and a "metadata"
// dictionary holding "textureFileName").
//
// A value type filled by `read`; it holds nothing once the file is gone.
#include <set>
#include <string>

namespace content {

class PlistFrames {
public:
    // Reads the file. Returns false (and leaves the object empty) when the file
    // cannot be read or is not such a property list; `error` then says why.
    bool read(const std::string& path, std::string* error);

    [[nodiscard]] bool has(const std::string& frame) const { return frames_.count(frame) > 0; }
    [[nodiscard]] const std::set<std::string>& frames() const { return frames_; }
    // The texture named by the metadata, relative to the plist's folder; "" when absent.
    [[nodiscard]] const std::string& texture() const { return texture_; }

private:
    std::set<std::string> frames_;
    std::string texture_;
};

}  // namespace content
