#include "engine/media/ImageCodec.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// What a program that installed no codec reads and writes: nothing.
class EmptyImageCodec final : public ImageCodec {
public:
    [[nodiscard]] Image decode(const std::vector<uint8_t>&) const override { return {}; }
    [[nodiscard]] std::vector<uint8_t> encodePng(const Image&) const override { return {}; }
    [[nodiscard]] std::vector<uint8_t> encodeJpeg(const Image&, int) const override { return {}; }
};

std::unique_ptr<ImageCodec>& installed() {
    static std::unique_ptr<ImageCodec> codec;
    return codec;
}

bool write(const std::vector<uint8_t>& bytes, const std::string& path) {
    if (bytes.empty()) return false;
    return FileUtils::getInstance().writeStringToFile(
        std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

}  // namespace

ImageCodec& ImageCodec::getInstance() {
    // A static empty codec rather than one made on demand: a worker thread
    // may ask while the main thread does too.
    static EmptyImageCodec empty;
    if (installed()) return *installed();
    return empty;
}

void ImageCodec::setInstance(std::unique_ptr<ImageCodec> codec) {
    installed() = std::move(codec);
    SingletonRegistry::add(&ImageCodec::destroyInstance);
}

void ImageCodec::destroyInstance() {
    installed().reset();
}

namespace image_codec {

Image decode(const std::vector<uint8_t>& bytes) {
    return ImageCodec::getInstance().decode(bytes);
}

std::vector<uint8_t> encodePng(const Image& image) {
    return ImageCodec::getInstance().encodePng(image);
}

std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
    return ImageCodec::getInstance().encodeJpeg(image, quality);
}

bool savePng(const Image& image, const std::string& path) {
    return write(encodePng(image), path);
}

bool saveJpeg(const Image& image, const std::string& path, int quality) {
    return write(encodeJpeg(image, quality), path);
}

}  // namespace image_codec
}  // namespace engine
