/*
 * Turns sheet descriptions and picture files into named frames, and records where each frame came
 * from so that it can be dropped later by sheet or by moved file. A load resolves the path, parses
 * the sheet and fetches the texture before it touches the tables, so a load that returns early
 * leaves them as they were. Sheet removal compares the recorded frame pointers with what the names
 * hold now, to tell which names still belong to the sheet.
 */
#include "engine/media/SpriteFrameCache.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteSheet.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

SpriteFrameCache* instance = nullptr;

// Keeps the trailing slash so a file name can be appended directly: "ui/icons.plist" gives "ui/",
// and a bare "icons.plist" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot before the last slash belongs to a folder, not to an extension: "v1.2/icons" becomes
// "v1.2/icons.png", while "ui/icons.plist" becomes "ui/icons.png".
std::string withExtension(const std::string& path, const std::string& extension) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    if (!instance) {
        instance = new SpriteFrameCache();
        SingletonRegistry::add(&SpriteFrameCache::destroyInstance);
    }
    return *instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    return load(plistFile, "");
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile,
                                                 const std::string& textureFile) {
    return load(plistFile, textureFile);
}

// Sheets are keyed by resolved path, so two names that lead to the same file count as one sheet.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(plistFile);
    return !full.empty() && loadedSheets_.count(full) > 0;
}

size_t SpriteFrameCache::load(const std::string& plistFile, const std::string& textureFile) {
    FileUtils& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(plistFile);
    if (full.empty() || loadedSheets_.count(full)) return 0;
    SpriteSheet sheet;
    if (!sheet.read(files.getStringFromFile(full))) return 0;

    // The texture is named relative to the sheet, which is itself named
    // relative to the search paths: resolve the name beside the sheet.
    std::string textureName = textureFile;
    if (textureName.empty()) {
        const std::string& fromSheet = sheet.textureFileName();
        // A "ui/icons.plist" that names "icons.png" asks for "ui/icons.png". A texture name passed
        // by the caller is used as given, without the sheet's folder.
        textureName = fromSheet.empty() ? withExtension(plistFile, ".png") : folderOf(plistFile) + fromSheet;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);
    if (!texture) return 0;

    std::vector<SheetFrame> added;
    for (const SpriteSheet::Frame& entry : sheet.frames()) {
        if (!entry.geometry) continue;
        const SpriteSheet::Geometry& g = *entry.geometry;
        SpriteFrame* frame = SpriteFrame::create(texture, g.rect, g.rotated, g.offset, g.source);
        if (!frame) continue;
        frames_[entry.name] = frame;
        // The name now belongs to the sheet. A picture record left behind would let
        // removeSpriteFramesOfMovedFiles erase this frame when the old picture moves.
        pictureFrames_.erase(entry.name);
        added.push_back({entry.name, frame});
    }
    // Counted before the list is moved into the record below.
    const size_t count = added.size();
    // Recorded even when no frame was usable, so asking again returns 0 without parsing the file a
    // second time.
    loadedSheets_[full] =
        LoadedSheet{std::move(added), {textureName, files.fullPathForFilename(textureName)}};
    return count;
}

SpriteFrame* SpriteFrameCache::addSpriteFrameWithFile(const std::string& imageFile,
                                                      const std::string& frameName) {
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) return nullptr;
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    if (!frame) return nullptr;
    const std::string& name = frameName.empty() ? imageFile : frameName;
    frames_[name] = frame;
    // An older sheet's record may still list this name, but its pointer no longer matches, so
    // dropping that sheet leaves this frame in place.
    pictureFrames_[name] = {imageFile, FileUtils::getInstance().fullPathForFilename(imageFile)};
    return frame;
}

// The pointer is borrowed: a caller that keeps the frame past a removal must hold its own
// reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& frameName) const {
    auto found = frames_.find(frameName);
    return found == frames_.end() ? nullptr : found->second.get();
}

// The tables are cleared together: a sheet record left without its frames would make the next load
// of that sheet return 0 and add nothing.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
    pictureFrames_.clear();
}

bool SpriteFrameCache::isSheetInUse(const std::vector<SheetFrame>& sheetFrames) const {
    for (const SheetFrame& added : sheetFrames) {
        auto found = frames_.find(added.name);
        // The cache itself holds one reference, so a count of 2 or more means somebody else holds
        // the frame too. A name that was since replaced says nothing about this sheet and is
        // passed over.
        if (found != frames_.end() && found->second.get() == added.frame &&
            found->second->getReferenceCount() > 1)
            return true;
    }
    return false;
}

void SpriteFrameCache::eraseSheetFrames(const std::vector<SheetFrame>& sheetFrames) {
    for (const SheetFrame& added : sheetFrames) {
        auto found = frames_.find(added.name);
        if (found != frames_.end() && found->second.get() == added.frame) frames_.erase(found);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // The predicate erases from frames_ only; the sheet's record goes when it returns true, so the
    // map being walked is not changed underneath erase_if.
    std::erase_if(loadedSheets_, [this](const auto& sheetAndFrames) {
        const std::vector<SheetFrame>& sheetFrames = sheetAndFrames.second.frames;
        if (isSheetInUse(sheetFrames)) return false;
        eraseSheetFrames(sheetFrames);
        return true;
    });
}

// A file that no longer resolves counts as moved too, since the empty path differs from the
// recorded one.
bool SpriteFrameCache::hasMoved(const PictureSource& source) {
    return FileUtils::getInstance().fullPathForFilename(source.fileName) != source.fullPath;
}

void SpriteFrameCache::removeSpriteFramesOfMovedFiles() {
    std::erase_if(pictureFrames_, [this](const auto& nameAndSource) {
        if (!hasMoved(nameAndSource.second)) return false;
        // Erasing by name alone is enough here, because load removes the picture record whenever a
        // sheet takes over the name.
        frames_.erase(nameAndSource.first);
        return true;
    });
    std::erase_if(loadedSheets_, [this](const auto& sheetAndFrames) {
        const LoadedSheet& sheet = sheetAndFrames.second;
        // A moved sheet still in use keeps its record, so a later call can drop it once its frames
        // are free.
        if (!hasMoved(sheet.texture) || isSheetInUse(sheet.frames)) return false;
        eraseSheetFrames(sheet.frames);
        return true;
    });
}

}  // namespace engine
