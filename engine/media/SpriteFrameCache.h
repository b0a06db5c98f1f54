#pragma once
// SpriteFrameCache: sprite frames by name, loaded from sprite sheets (read
// by SpriteSheet, which says which frames are broken) or from plain picture
// files, each of which becomes one frame of its whole image.
//
// The cache retains its frames (and through them their textures) until they
// are removed, dropped as unused (see removeUnusedSpriteFrames) or the cache
// is destroyed. A name loaded again replaces the older frame. Main thread
// only; nothing throws.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void destroyInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Loads the frames of a sheet; its texture is the sheet's
    // "textureFileName" beside the .plist, else the .plist's name with
    // ".png". Returns the number of frames added: 0 when the file is missing,
    // is not a sheet or its texture cannot be loaded (a broken frame entry
    // is skipped; a sheet in a format SpriteSheet cannot read adds none). Loading the same sheet again does
    // nothing and returns 0.
    size_t addSpriteFramesWithFile(const std::string& plistFile);
    // Same, with the texture given.
    size_t addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    [[nodiscard]] bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;

    // Adds the whole picture file as one frame named `frameName` (the file
    // name itself when empty). Null when the picture cannot be loaded.
    SpriteFrame* addSpriteFrameWithFile(const std::string& imageFile, const std::string& frameName = "");

    // Null when no frame has that name.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& frameName) const;
    void removeSpriteFrames();
    // Drops every sheet none of whose frames is held outside the cache, so
    // loading it again reads it anew. A sheet goes whole or not at all: a
    // unit that shows one frame of its sheet asks for the others by name
    // later. Frames added one by one stay. The Director calls this once a
    // scene has left.
    void removeUnusedSpriteFrames();
    // Drops the frames whose picture file now resolves to another file (the
    // search paths changed): a frame added from a picture file, and a sheet
    // whose texture moved unless one of its frames is in use (a unit asks for
    // its sheet's frames by name for as long as it lives). Loading the name
    // again reads the picture now in front.
    void removeSpriteFramesOfMovedFiles();
    [[nodiscard]] size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;
    size_t load(const std::string& plistFile, const std::string& textureFile);

    // A frame a sheet added under a name; the pointer only identifies it (a
    // later sheet may have replaced that name) and is never followed.
    struct SheetFrame {
        std::string name;
        const SpriteFrame* frame = nullptr;
    };
    [[nodiscard]] bool isSheetInUse(const std::vector<SheetFrame>& sheetFrames) const;

    // Where a frame's picture came from: the name asked for and the file it
    // resolved to then.
    struct PictureSource {
        std::string fileName;
        std::string fullPath;
    };
    struct LoadedSheet {
        std::vector<SheetFrame> frames;
        PictureSource texture;
    };
    [[nodiscard]] static bool hasMoved(const PictureSource& source);
    void eraseSheetFrames(const std::vector<SheetFrame>& sheetFrames);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // The frames each loaded sheet added, by the sheet's full path.
    std::unordered_map<std::string, LoadedSheet> loadedSheets_;
    // The frames added one by one from picture files, by frame name.
    std::unordered_map<std::string, PictureSource> pictureFrames_;
};

}  // namespace engine
