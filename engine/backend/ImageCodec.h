#pragma once
// ImageCodec: reading PNG and JPEG files into Images and writing Images as
// PNG or JPEG, over SDL_image. Free functions; thread-safe (the share
// picture is written on a worker thread).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine::image_codec {

// Decodes PNG or JPEG bytes (the format is read from the data); an empty
// image when they are not a picture SDL_image can read.
[[nodiscard]] Image decode(const std::vector<uint8_t>& bytes);

// Encodes to bytes; empty on failure or for an empty image. JPEG drops the
// alpha channel (the picture is flattened onto black) and takes a quality
// from 1 to 100.
[[nodiscard]] std::vector<uint8_t> encodePng(const Image& image);
[[nodiscard]] std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 90);

// Encodes and writes the file whole through FileUtils (absolute path, or
// relative to the writable folder). False on any failure, leaving an old
// file as it was.
bool savePng(const Image& image, const std::string& path);
bool saveJpeg(const Image& image, const std::string& path, int quality = 90);

}  // namespace engine::image_codec
