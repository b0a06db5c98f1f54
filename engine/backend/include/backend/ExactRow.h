#pragma once
// ExactRow: a row whose every sample falls on a texel's centre (a mirror or
// a quarter turn at scale 1), so each pixel shows one texel, exactly what
// mixing four would give, blended into 32-bit ARGB pixels.
//
// The fastest kernel works out once per row which samples are inside the
// frame and walks those by a fixed step through the texels; the plain one
// clamps every sample. Tests hold the two to each other bit for bit.
//
// Nothing is owned and no state is kept (see RowSource.h).
#include <cstdint>

#include "backend/RowSource.h"

namespace engine {

// One row of `count` pixels from `out`, the samples stepping (du, dv) from
// (fu, fv) in 16.16 texture pixels. REQUIRES: fu, fv, du and dv are whole
// texels (their low 16 bits are 0).
void blendExactRow(const RowSource& source, bool additive, uint32_t* out, int count, int64_t fu, int64_t fv,
                   int64_t du, int64_t dv, RowKernel kernel = RowKernel::Fastest);

}  // namespace engine
