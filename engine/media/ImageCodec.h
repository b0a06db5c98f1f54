#pragma once
// ImageCodec: reading PNG and JPEG bytes into Images and writing Images as
// PNG or JPEG. The engine declares it; the backend implements it.
//
// Ownership: getInstance() returns the installed codec. The program installs
// the backend's at start-up (tests in their set-up); until then a codec that
// reads and writes nothing is used, so every decode gives an empty image and
// every encode empty bytes. setInstance() takes ownership; destroyInstance()
// goes back to the empty codec. Install and destroy on the main thread while
// no other thread codes pictures; the codec's own calls are thread-safe (the
// share picture is written on a worker thread).
//
// The free functions in image_codec go through the installed codec, and add
// the writing of whole files through FileUtils.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

class ImageCodec {
public:
    static ImageCodec& getInstance();
    // Replaces the codec; null installs the empty one.
    static void setInstance(std::unique_ptr<ImageCodec> codec);
    static void destroyInstance();

    virtual ~ImageCodec() = default;

    // An empty image when the bytes are not a picture this codec reads.
    [[nodiscard]] virtual Image decode(const std::vector<uint8_t>& bytes) const = 0;
    // Empty on failure or for an empty image. JPEG drops the alpha channel
    // (the picture is flattened onto black) and takes a quality from 1 to 100.
    [[nodiscard]] virtual std::vector<uint8_t> encodePng(const Image& image) const = 0;
    [[nodiscard]] virtual std::vector<uint8_t> encodeJpeg(const Image& image, int quality) const = 0;

protected:
    ImageCodec() = default;
};

namespace image_codec {

[[nodiscard]] Image decode(const std::vector<uint8_t>& bytes);
[[nodiscard]] std::vector<uint8_t> encodePng(const Image& image);
[[nodiscard]] std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 90);

// Encodes and writes the file whole through FileUtils (absolute path, or
// relative to the writable folder). False on any failure, leaving an old
// file as it was.
bool savePng(const Image& image, const std::string& path);
bool saveJpeg(const Image& image, const std::string& path, int quality = 90);

}  // namespace image_codec
}  // namespace engine
