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
    return full.empty() ? fileOrKey : full;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    if (full.empty()) return nullptr;
    if (auto found = textures_.find(full); found != textures_.end()) return found->second.get();
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(full);
    int wide = 0;
    int high = 0;
    Texture2D* texture = decodesOnUse_ && readImageSize(bytes, &wide, &high)
                             ? Texture2D::createDecodingOnUse(std::move(bytes), wide, high)
                             : Texture2D::createWithImage(image_codec::decode(bytes));
    if (!texture) return nullptr;
    textures_[full] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileOrKey) const {
    if (auto found = textures_.find(fileOrKey); found != textures_.end()) return found->second.get();
    auto found = textures_.find(keyFor(fileOrKey));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& fileOrKey) {
    if (textures_.erase(fileOrKey) == 0) textures_.erase(keyFor(fileOrKey));
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
