/*
 * Builds textures in three ways (size only, from an image, from encoded bytes) and keeps their
 * pixels, size and image version in step. The version rises whenever there are new pixels to
 * upload, and a renderer compares it with the version it stored beside its handle. getImage()
 * turns encoded bytes into pixels on demand, and the destructor hands a device handle still
 * attached back to its owner.
 */
#include "engine/media/Texture2D.h"

#include "engine/media/ImageCodec.h"

namespace engine {
namespace {

// Main thread only, as every texture is.
std::uint64_t lastSerial = 0;

}  // namespace

// Counts before it is used, so the first texture gets 1 and none gets 0.
Texture2D::Texture2D() : serial_(++lastSerial) {}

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

Texture2D* Texture2D::createDecodingOnUse(std::vector<uint8_t> encoded, int pixelsWide, int pixelsHigh) {
    if (encoded.empty() || pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    auto* texture = new Texture2D();
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    texture->encoded_ = std::move(encoded);
    // As setImage would: a renderer sees pixels it has not uploaded yet.
    ++texture->imageVersion_;
    texture->autorelease();
    return texture;
}

const Image* Texture2D::getImage() const {
    if (!image_ && !encoded_.empty()) {
        Image decoded = image_codec::decode(encoded_);
        // Let go before the result is checked: bytes that fail to decode are not tried again, and
        // later calls return null at once.
        encoded_ = {};
        // The size was promised from the header and laid out with; pixels
        // of another size would not fit it.
        if (!decoded.empty() && decoded.width == pixelsWide_ && decoded.height == pixelsHigh_) {
            image_ = std::make_unique<Image>(std::move(decoded));
        }
    }
    return image_.get();
}

Texture2D::~Texture2D() {
    if (handleOwner_ && backendHandle_) handleOwner_->textureDestroyed(this, backendHandle_);
}

void Texture2D::setImage(Image image) {
    // The size is read before the image is moved from on the lines below.
    pixelsWide_ = image.width;
    pixelsHigh_ = image.height;
    image_ = std::make_unique<Image>(std::move(image));
    encoded_ = {};
    ++imageVersion_;
}

void Texture2D::setBackendHandle(TextureHandleOwner* owner, void* handle, unsigned uploadedVersion) {
    handleOwner_ = owner;
    backendHandle_ = handle;
    uploadedVersion_ = uploadedVersion;
}

// Once both pointers are null the destructor no longer calls the owner, which may be gone by then.
void Texture2D::detachBackendHandle() {
    handleOwner_ = nullptr;
    backendHandle_ = nullptr;
    uploadedVersion_ = 0;
}

}  // namespace engine
