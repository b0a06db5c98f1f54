#include "engine/media/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <vector>

#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

SpriteFrameCache* instance = nullptr;

// Property-list values are written as "{{x,y},{w,h}}", "{x,y}" or plain
// numbers; all we need is the numbers in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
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

// A <dict> read into key -> value node.
struct Dict {
    std::vector<std::pair<std::string, pugi::xml_node>> entries;

    explicit Dict(pugi::xml_node dict) {
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            pugi::xml_node value = key.next_sibling();
            if (value) entries.emplace_back(key.text().get(), value);
        }
    }
    [[nodiscard]] pugi::xml_node get(const char* name) const {
        for (const auto& [key, value] : entries) {
            if (key == name) return value;
        }
        return {};
    }
    [[nodiscard]] std::string string(const char* name) const { return get(name).text().get(); }
    [[nodiscard]] float number(const char* name, float fallback = 0) const {
        pugi::xml_node value = get(name);
        return value ? value.text().as_float(fallback) : fallback;
    }
    [[nodiscard]] bool boolean(const char* name) const {
        pugi::xml_node value = get(name);
        return value && std::string(value.name()) == "true";
    }
};

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const std::string& extension) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size source;
};

bool readFrame(const Dict& frame, int format, FrameGeometry& out) {
    if (format == 0) {
        out.rect = Rect(frame.number("x"), frame.number("y"), frame.number("width"), frame.number("height"));
        out.offset = Vec2(frame.number("offsetX"), frame.number("offsetY"));
        out.source = Size(frame.number("originalWidth"), frame.number("originalHeight"));
    } else if (format == 1 || format == 2) {
        std::vector<float> r = numbersIn(frame.string("frame"));
        if (r.size() != 4) return false;
        out.rect = Rect(r[0], r[1], r[2], r[3]);
        out.rotated = format == 2 && frame.boolean("rotated");
        std::vector<float> o = numbersIn(frame.string("offset"));
        if (o.size() == 2) out.offset = Vec2(o[0], o[1]);
        std::vector<float> s = numbersIn(frame.string("sourceSize"));
        if (s.size() == 2) out.source = Size(s[0], s[1]);
    } else if (format == 3) {
        std::vector<float> r = numbersIn(frame.string("textureRect"));
        if (r.size() != 4) return false;
        out.rect = Rect(r[0], r[1], r[2], r[3]);
        out.rotated = frame.boolean("textureRotated");
        std::vector<float> o = numbersIn(frame.string("spriteOffset"));
        if (o.size() == 2) out.offset = Vec2(o[0], o[1]);
        std::vector<float> s = numbersIn(frame.string("spriteSourceSize"));
        if (s.size() == 2) out.source = Size(s[0], s[1]);
    } else {
        return false;
    }
    if (out.rect.size.width <= 0 || out.rect.size.height <= 0) return false;
    if (out.source.width <= 0 || out.source.height <= 0) out.source = out.rect.size;
    return true;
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

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
    return load(plistFile, textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(plistFile);
    return !full.empty() && loadedSheets_.count(full) > 0;
}

size_t SpriteFrameCache::load(const std::string& plistFile, const std::string& textureFile) {
    FileUtils& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(plistFile);
    if (full.empty() || loadedSheets_.count(full)) return 0;
    std::string text = files.getStringFromFile(full);
    pugi::xml_document document;
    if (text.empty() || !document.load_buffer(text.data(), text.size())) return 0;
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root) return 0;
    Dict top(root);
    Dict metadata(top.get("metadata"));
    pugi::xml_node framesNode = top.get("frames");
    if (!framesNode) return 0;
    int format = int(metadata.number("format", 0));

    // The texture is named relative to the sheet, which is itself named
    // relative to the search paths: resolve the name beside the sheet.
    std::string textureName = textureFile;
    if (textureName.empty()) {
        std::string fromSheet = metadata.string("textureFileName");
        if (fromSheet.empty()) fromSheet = metadata.string("realTextureFileName");
        textureName = fromSheet.empty() ? withExtension(plistFile, ".png") : folderOf(plistFile) + fromSheet;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);
    if (!texture) return 0;

    size_t added = 0;
    Dict frames(framesNode);
    for (const auto& [name, value] : frames.entries) {
        FrameGeometry geometry;
        if (!readFrame(Dict(value), format, geometry)) continue;
        SpriteFrame* frame =
            SpriteFrame::create(texture, geometry.rect, geometry.rotated, geometry.offset, geometry.source);
        if (!frame) continue;
        frames_[name] = frame;
        ++added;
    }
    loadedSheets_.insert(full);
    return added;
}

SpriteFrame* SpriteFrameCache::addSpriteFrameWithFile(const std::string& imageFile, const std::string& frameName) {
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) return nullptr;
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    if (!frame) return nullptr;
    frames_[frameName.empty() ? imageFile : frameName] = frame;
    return frame;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName) {
    if (frame) frames_[frameName] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& frameName) const {
    auto found = frames_.find(frameName);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& frameName) { frames_.erase(frameName); }

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
