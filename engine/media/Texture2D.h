#pragma once
// Texture2D: an image loaded for drawing. Owned by the TextureCache and by
// every sprite frame or sprite that uses it (counted reference).
//
// It keeps its pixels in memory (an Image) so any renderer can upload it and
// headless runs without a renderer still know its size. A renderer that
// uploads it stores its device handle here; the texture tells that owner
// when it dies, and the owner detaches the handle when it goes first.
// Render-target textures start with a device handle and no pixels; reading a
// pass back fills the pixels. A texture made from a file's bytes with its
// size known (createDecodingOnUse) keeps the bytes and decodes them the first
// time its pixels are asked for, so a run that never draws never decodes.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"

namespace engine {

class Texture2D;

// Implemented by a renderer that keeps device handles for textures.
class TextureHandleOwner {
public:
    virtual ~TextureHandleOwner() = default;
    // The texture is being destroyed: free `handle`.
    virtual void textureDestroyed(Texture2D* texture, void* handle) = 0;
};

class Texture2D : public Ref {
public:
    // The largest width or height a texture may have: every renderer the
    // game runs on takes at least this. Pictures made from content (label
    // text) are kept within it.
    static constexpr int kMaxSide = 8192;

    // An autoreleased texture of the given pixel size with no pixels and no
    // backend data (sizes only, for logic tests).
    static Texture2D* create(int pixelsWide, int pixelsHigh);
    // An autoreleased texture showing the image; null when it is empty.
    static Texture2D* createWithImage(Image image);
    // An autoreleased texture of the given size whose pixels are `encoded`
    // (PNG or JPEG bytes), decoded through the ImageCodec on the first
    // getImage(). Pixels that do not decode, or decode to another size, give
    // a texture without pixels (drawn as nothing); its size stays. Null for an
    // empty size or no bytes.
    static Texture2D* createDecodingOnUse(std::vector<uint8_t> encoded, int pixelsWide, int pixelsHigh);
    ~Texture2D() override;

    [[nodiscard]] int getPixelsWide() const { return pixelsWide_; }
    [[nodiscard]] int getPixelsHigh() const { return pixelsHigh_; }
    [[nodiscard]] Size getContentSize() const { return Size(float(pixelsWide_), float(pixelsHigh_)); }

    // The pixels; null when the texture has none (render targets before a
    // read-back, size-only textures, bytes that did not decode). Decodes a
    // texture made by createDecodingOnUse on its first call.
    [[nodiscard]] const Image* getImage() const;
    // Replaces the pixels (same size or not); renderers upload them again.
    void setImage(Image image);
    // Bumped by every setImage, so renderers know to upload again.
    [[nodiscard]] unsigned getImageVersion() const { return imageVersion_; }
    // A number no other texture of the run has, even one made later at the
    // same address: with the image version it tells whether a frame shows
    // the same pixels as an earlier one.
    [[nodiscard]] std::uint64_t getSerial() const { return serial_; }

    // The backend's handle; null when none.
    [[nodiscard]] void* getBackendHandle() const { return backendHandle_; }
    [[nodiscard]] TextureHandleOwner* getHandleOwner() const { return handleOwner_; }
    [[nodiscard]] unsigned getUploadedVersion() const { return uploadedVersion_; }
    // For renderers: records the device handle and who frees it.
    void setBackendHandle(TextureHandleOwner* owner, void* handle, unsigned uploadedVersion);
    // For renderers going away: forgets the handle without freeing it.
    void detachBackendHandle();

    // Render targets: set once by the renderer that made it.
    [[nodiscard]] bool isRenderTarget() const { return renderTarget_; }
    void markRenderTarget() { renderTarget_ = true; }

protected:
    Texture2D();
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    // Filled on first use from encoded_, which is then let go.
    mutable std::unique_ptr<Image> image_;
    mutable std::vector<uint8_t> encoded_;
    unsigned imageVersion_ = 0;
    void* backendHandle_ = nullptr;
    TextureHandleOwner* handleOwner_ = nullptr;
    unsigned uploadedVersion_ = 0;
    bool renderTarget_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
