/*
 * Maps keys to retained textures: the resolved full path for a file, the given key for an image
 * made in memory. Each entry records which of the two it is, and the two sweeps at the end drop
 * only entries that came from files. Lookup and removal try the name as given first and its
 * resolved path second, so both kinds are found through the same calls.
 */
#include "engine/media/TextureCache.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/ImageSize.h"

namespace engine {
namespace {
TextureCache* instance = nullptr;
}

TextureCache& TextureCache::getInstance() {
    if (!instance) {
        instance = new TextureCache();
        SingletonRegistry::add(&TextureCache::destroyInstance);
    }
    return *instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

std::string TextureCache::keyFor(const std::string& fileOrKey) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(fileOrKey);
    // A name that resolves to no file is taken as a key itself.
    return full.empty() ? fileOrKey : full;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    if (full.empty()) return nullptr;
    // Searched by full path, so two names that resolve to one file share a texture.
    if (auto found = textures_.find(full); found != textures_.end()) return found->second.texture.get();
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(full);
    int wide = 0;
    int high = 0;
    // The bytes are moved only when the header gave a size; otherwise they are still whole for
    // decoding at once.
    Texture2D* texture = decodesOnUse_ && readImageSize(bytes, &wide, &high)
                             ? Texture2D::createDecodingOnUse(std::move(bytes), wide, high)
                             : Texture2D::createWithImage(image_codec::decode(bytes));
    if (!texture) return nullptr;
    // The entry's reference keeps the texture once its autorelease has run. The name as asked for
    // is kept because removeTexturesOfMovedFiles() has to resolve it again.
    textures_[full] = Entry{texture, true, file};
    return texture;
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (!texture) return nullptr;
    textures_[key] = Entry{texture, false, {}};
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileOrKey) const {
    if (auto found = textures_.find(fileOrKey); found != textures_.end()) return found->second.texture.get();
    auto found = textures_.find(keyFor(fileOrKey));
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& fileOrKey) {
    if (textures_.erase(fileOrKey) == 0) textures_.erase(keyFor(fileOrKey));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeTexturesOfMovedFiles() {
    const FileUtils& files = FileUtils::getInstance();
    std::erase_if(textures_, [&files](const auto& keyAndEntry) {
        const Entry& entry = keyAndEntry.second;
        // A name that no longer resolves gives an empty path, which differs from the key, so its
        // texture is dropped as well.
        return entry.fromFile && files.fullPathForFilename(entry.fileName) != keyAndEntry.first;
    });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& keyAndEntry) {
        const Entry& entry = keyAndEntry.second;
        // A count of 1 is the cache's own reference.
        return entry.fromFile && entry.texture->getReferenceCount() == 1;
    });
}

}  // namespace engine
