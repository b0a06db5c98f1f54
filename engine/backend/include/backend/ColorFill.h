#pragma once
// ColorFill: one colour blended over a box of 32-bit ARGB pixels, as a
// LayerColor's rectangle (a veil over the stage, a plain backdrop) comes out
// of SDL's software triangles: straight alpha or additive, with the same
// arithmetic the rasteriser's texels use (blendTexel), so a filled box and a
// tinted picture blend alike.
//
// SDL's software renderer fills triangles one pixel at a time through a
// generic edge walk; a full-screen veil cost a few milliseconds a frame.
//
// Nothing is owned and no state is kept: boxes of one target that do not
// overlap may be filled at once from several threads.
#include "backend/QuadRasterizer.h"
#include "engine/base/Color.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Blends `color` into every pixel of `box` (cut to the target). A fully
// transparent colour changes nothing.
void fillColorBox(const ArgbPixels& target, PixelBox box, Color4B color, BlendMode blend);

}  // namespace engine
