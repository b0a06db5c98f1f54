#include "engine/media/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh) {
    auto* texture = new Texture2D();
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.empty()) return nullptr;
    auto* texture = new Texture2D();
    texture->setImage(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (handleOwner_ && backendHandle_) handleOwner_->textureDestroyed(this, backendHandle_);
}

void Texture2D::setImage(Image image) {
    pixelsWide_ = image.width;
    pixelsHigh_ = image.height;
    image_ = std::make_unique<Image>(std::move(image));
    ++imageVersion_;
}

void Texture2D::setBackendHandle(TextureHandleOwner* owner, void* handle, unsigned uploadedVersion) {
    handleOwner_ = owner;
    backendHandle_ = handle;
    uploadedVersion_ = uploadedVersion;
}

void Texture2D::detachBackendHandle() {
    handleOwner_ = nullptr;
    backendHandle_ = nullptr;
    uploadedVersion_ = 0;
}

}  // namespace engine
