#pragma once
// readImageSize: the pixel size a PNG or JPEG file declares in its header,
// read without decoding its pixels, so a texture can be laid out before (or
// without ever) being decoded. A plain function over the file's bytes; any
// thread.
//
// Returns false, leaving the outputs as they were, for bytes that are not a
// PNG or JPEG this can read the size of, or that declare an empty size. A
// header says nothing of whether the pixels that follow decode.
#include <cstdint>
#include <vector>

namespace engine {

bool readImageSize(const std::vector<uint8_t>& bytes, int* width, int* height);

}  // namespace engine
