#pragma once
// SpriteSheet: what a sprite-sheet description says, read without touching
// any texture - the XML property lists of texture packers, formats 0 to 3
// (frame rectangle, offset, rotated flag, source size per frame).
//
// SpriteFrameCache builds its frames from it and the content checker checks
// sheets with it, so both read a sheet the same way. A value type filled by
// `read`; it owns copies of everything it holds.
//
// A sheet whose "format" is anything but one of the integers 0 to 3 (absent
// means 0) is unreadable: every frame of it is broken. A frame is broken when
// its entry lacks the rectangle its format needs or any of its numbers is not
// finite or lies beyond kMaxExtent, or when its width or height is not
// positive; broken frames are listed without geometry, never guessed.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class SpriteSheet {
public:
    // The largest coordinate or size a frame may have, in pixels.
    static constexpr float kMaxExtent = 65536;

    struct Geometry {
        Rect rect;  // in texture pixels, origin top left
        bool rotated = false;
        Vec2 offset;
        Size source;  // the untrimmed size; the rectangle's size when absent
    };
    struct Frame {
        std::string name;
        std::optional<Geometry> geometry;  // empty when the frame is broken
    };

    // Parses the text of a description. Returns false (leaving the sheet
    // empty) when it is not a property list with a "frames" dictionary.
    bool read(const std::string& text);

    // False when "format" names no format this reader knows.
    [[nodiscard]] bool formatReadable() const { return formatReadable_; }
    // The metadata's "textureFileName" (else "realTextureFileName"), relative
    // to the sheet's folder; "" when it names none.
    [[nodiscard]] const std::string& textureFileName() const { return textureFileName_; }
    // Every frame entry in file order, broken ones included.
    [[nodiscard]] const std::vector<Frame>& frames() const { return frames_; }

private:
    bool formatReadable_ = false;
    std::string textureFileName_;
    std::vector<Frame> frames_;
};

}  // namespace engine
