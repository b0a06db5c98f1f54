#pragma once
// The SDL_image coding behind the engine's ImageCodec (installed by
// installSdlBackend): PNG and JPEG bytes to Images and back. Free functions;
// thread-safe (the share picture is written on a worker thread).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine::sdl_image_codec {

// Decodes PNG or JPEG bytes (the format is read from the data); an empty
// image when they are not a picture SDL_image can read.
[[nodiscard]] Image decode(const std::vector<uint8_t>& bytes);

// Encodes to bytes; empty on failure or for an empty image. JPEG drops the
// alpha channel (the picture is flattened onto black) and takes a quality
// from 1 to 100.
[[nodiscard]] std::vector<uint8_t> encodePng(const Image& image);
[[nodiscard]] std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 90);

}  // namespace engine::sdl_image_codec
