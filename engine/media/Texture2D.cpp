#include "engine/media/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh) {
    auto* texture = new Texture2D();
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    texture->autorelease();
    return texture;
}

}  // namespace engine
