/*
 * Puts SDL behind the engine's own interfaces. Two adapter classes turn virtual calls into calls
 * of the free functions in sdl_image_codec and sdl_text_rasterizer, and one function hands them,
 * together with a run loop, to the setInstance() of each interface. The adapters hold no data of
 * their own.
 */
#include "backend/SdlBackend.h"

#include <memory>

#include "backend/SdlImageCodec.h"
#include "backend/SdlRunLoop.h"
#include "backend/SdlTextRasterizer.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/TextRasterizer.h"

namespace engine {
namespace {

class SdlImageCodec final : public ImageCodec {
public:
    [[nodiscard]] Image decode(const std::vector<uint8_t>& bytes) const override {
        return sdl_image_codec::decode(bytes);
    }
    [[nodiscard]] std::vector<uint8_t> encodePng(const Image& image) const override {
        return sdl_image_codec::encodePng(image);
    }
    [[nodiscard]] std::vector<uint8_t> encodeJpeg(const Image& image, int quality) const override {
        // The quality is passed on as given, with no clamping at this level.
        return sdl_image_codec::encodeJpeg(image, quality);
    }
};

// With no members here, closeAll() and setFallbackFonts() act on what the free functions share:
// two instances would not be independent.
class SdlTextRasterizer final : public TextRasterizer {
public:
    [[nodiscard]] bool canOpen(const std::string& fontPath, int pixelSize) override {
        return sdl_text_rasterizer::canOpen(fontPath, pixelSize);
    }
    [[nodiscard]] LineMetrics metrics(const std::string& fontPath, int pixelSize) override {
        // The free function has a LineMetrics type of its own, so the values are moved over by
        // position: line height first, then ascent.
        sdl_text_rasterizer::LineMetrics m = sdl_text_rasterizer::metrics(fontPath, pixelSize);
        return {m.lineHeight, m.ascent};
    }
    [[nodiscard]] float advance(const std::string& fontPath, int pixelSize, char32_t codepoint) override {
        return sdl_text_rasterizer::advance(fontPath, pixelSize, codepoint);
    }
    [[nodiscard]] float lineOverflow(const std::string& fontPath, int pixelSize,
                                     const std::string& utf8) override {
        return sdl_text_rasterizer::lineOverflow(fontPath, pixelSize, utf8);
    }
    [[nodiscard]] Image renderLine(const std::string& fontPath, int pixelSize, const std::string& utf8,
                                   Color4B color, int outlineWidth, Color4B outlineColor) override {
        return sdl_text_rasterizer::renderLine(fontPath, pixelSize, utf8, color, outlineWidth, outlineColor);
    }
    void closeAll() override { sdl_text_rasterizer::closeAll(); }
    void setFallbackFonts(const std::vector<std::string>& fontPaths) override {
        sdl_text_rasterizer::setFallbackFonts(fontPaths);
    }
};

}  // namespace

// Each interface takes ownership through a unique_ptr; a second call would build and hand over new
// objects.
void installSdlBackend() {
    RunLoop::setInstance(std::make_unique<SdlRunLoop>());
    ImageCodec::setInstance(std::make_unique<SdlImageCodec>());
    TextRasterizer::setInstance(std::make_unique<SdlTextRasterizer>());
}

}  // namespace engine
