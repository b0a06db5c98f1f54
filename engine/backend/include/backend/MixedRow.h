#pragma once
// MixedRow: the rasteriser's innermost loop. Blends one row of bilinear
// samples of a picture into 32-bit ARGB pixels, tinted, the way SDL's blend
// modes do.
//
// The fastest kernel works out once per row which samples have all four of
// their texels inside the frame, and mixes those without clamping, two
// pixels at a time in SSE2 on x86; the samples at the frame's edge go the
// plain way. The plain kernel clamps every sample and stays built
// everywhere, so that tests hold the two to each other bit for bit.
//
// Nothing is owned and no state is kept (see RowSource.h).
#include <cstdint>

#include "backend/RowSource.h"

namespace engine {

// One row of `count` pixels from `out`, the samples stepping (du, dv) from
// (fu, fv) in 16.16 texture pixels, each mixed from the four texels around it.
void blendMixedRow(const RowSource& source, bool additive, uint32_t* out, int count, int64_t fu, int64_t fv,
                   int64_t du, int64_t dv, RowKernel kernel = RowKernel::Fastest);

}  // namespace engine
