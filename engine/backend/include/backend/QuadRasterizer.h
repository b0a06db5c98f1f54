#pragma once
// QuadRasterizer: draws one picture region, mapped by any affine transform
// (turned, mirrored, scaled), straight into 32-bit ARGB pixels in memory.
//
// SDL's software renderer turns a picture by building a rotated copy of it
// on every call (several passes and allocations over its bounding box),
// which made turned sprites cost an order of magnitude more than upright
// ones. This walks the covered pixels once, sampling the picture
// bilinearly, tinting it and blending it as SDL's blend modes do.
//
// Nothing is owned: the target and the picture must stay valid for the call.
// Used by SdlRenderer, from its helper threads too: calls on disjoint clips
// of one target may run at once (it writes only inside the clip and keeps
// no state). Degenerate quads (zero area),
// quads with numbers that are not finite or lie beyond 2^24 texels, empty
// pictures, empty clips and fully transparent tints draw nothing.
#include <cstdint>

#include "backend/CoverageMask.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/media/Image.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Pixels laid out as SDL_PIXELFORMAT_ARGB8888: one uint32_t per pixel,
// alpha in the top byte, rows `pitch` pixels apart.
struct ArgbPixels {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A clip in target pixels, [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// The parallelogram origin + s * sideS + t * sideT (0 <= s, t < 1) in target
// pixels shows the picture point texOrigin + s * texSideS + t * texSideT, in
// texture pixels. Sampling never reads outside `region` (texture pixels).
struct RasterQuad {
    const Image* image = nullptr;  // not owned
    // The image's mask, to skip empty samples; null: read the texels. Not owned.
    const CoverageMask* coverage = nullptr;
    Rect region;
    Vec2 origin;
    Vec2 sideS;
    Vec2 sideT;
    Vec2 texOrigin;
    Vec2 texSideS;
    Vec2 texSideT;
    Color4B color{255, 255, 255, 255};
    BlendMode blend = BlendMode::Alpha;
};

// Draws `quad` into `target` inside `clip` (itself cut to the target).
void rasterizeQuad(const ArgbPixels& target, PixelBox clip, const RasterQuad& quad);

// About how much drawing `quad` takes, in pixels of bilinear samples: its
// area, less where each pixel is one whole texel. For deciding whether a
// batch is worth sharing out between threads.
double rasterWork(const RasterQuad& quad);

}  // namespace engine
