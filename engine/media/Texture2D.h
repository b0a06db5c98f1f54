#pragma once
// Texture2D: an image loaded for drawing. Owned by the TextureCache and by
// every sprite frame or sprite that uses it (counted reference).
//
// The pixel data lives with the renderer backend; this object carries its
// size and an opaque handle the backend understands. A texture without a
// handle (headless runs without a renderer) still has its size.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // An autoreleased texture of the given pixel size with no backend data.
    static Texture2D* create(int pixelsWide, int pixelsHigh);

    [[nodiscard]] int getPixelsWide() const { return pixelsWide_; }
    [[nodiscard]] int getPixelsHigh() const { return pixelsHigh_; }
    [[nodiscard]] Size getContentSize() const { return Size(float(pixelsWide_), float(pixelsHigh_)); }

    // The backend's handle; null when none.
    [[nodiscard]] void* getBackendHandle() const { return backendHandle_; }

protected:
    Texture2D() = default;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    void* backendHandle_ = nullptr;
};

}  // namespace engine
