#pragma once
// TextureCache: loads picture files (PNG, JPEG) through FileUtils once and
// keeps them, keyed by their resolved full path, so every sprite of the same
// file shares one texture. The cache retains each texture until it is
// removed, dropped as unused (see removeUnusedTextures) or the cache is
// destroyed. Main thread only.
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/media/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();
    static void destroyInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the file, loaded on first use. Null, caching nothing,
    // when the file is missing or not a readable picture. While pictures are
    // decoded on use, a file whose header gives its size is not decoded
    // here: its texture decodes when first drawn, and pixels that turn out
    // not to decode draw as nothing.
    Texture2D* addImage(const std::string& file);
    // Whether files loaded from now on are decoded when first drawn rather
    // than at once: for runs that draw few frames or none (a headless
    // autoplay); off by default.
    void setDecodesOnUse(bool onUse) { decodesOnUse_ = onUse; }
    // Caches an image made in memory under `key` (replacing an older one);
    // null when the image is empty.
    Texture2D* addImage(Image image, const std::string& key);
    // The cached texture for a file or key; null when not cached.
    [[nodiscard]] Texture2D* getTextureForKey(const std::string& fileOrKey) const;
    void removeTextureForKey(const std::string& fileOrKey);
    void removeAllTextures();
    // Drops every texture loaded from a file that nobody but the cache holds
    // any more; addImage loads such a file again when it is next asked for.
    // Images made in memory stay, since nothing could make them again. The
    // Director calls this once a scene has left, so pictures of past scenes
    // do not pile up over a long play.
    void removeUnusedTextures();
    // Drops every texture loaded from a file whose name now resolves to
    // another file (the search paths changed: a folder put in front holds
    // its own picture of that name), so the next addImage of the name loads
    // the picture now in front. Sprites that hold a dropped texture keep it.
    void removeTexturesOfMovedFiles();
    [[nodiscard]] size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache() = default;
    [[nodiscard]] std::string keyFor(const std::string& fileOrKey) const;

    struct Entry {
        RefPtr<Texture2D> texture;
        bool fromFile = false;
        std::string fileName;  // as asked for, for a texture from a file
    };
    std::unordered_map<std::string, Entry> textures_;
    bool decodesOnUse_ = false;
};

}  // namespace engine
