/*
 * Keeps the one rasteriser of the program in a slot and sends the free functions of
 * text_rasterizer through it. getInstance() fills an empty slot with a rasteriser without fonts,
 * so callers always get an object to ask. setInstance() and destroyInstance() both close the fonts
 * of the one in the slot before letting it go.
 */
#include "engine/media/TextRasterizer.h"

#include "engine/base/SingletonRegistry.h"

namespace engine {
namespace {

// What a program that installed no rasteriser has: no fonts at all.
class EmptyTextRasterizer final : public TextRasterizer {
public:
    [[nodiscard]] bool canOpen(const std::string&, int) override { return false; }
    [[nodiscard]] LineMetrics metrics(const std::string&, int) override { return {}; }
    [[nodiscard]] float advance(const std::string&, int, char32_t) override { return 0; }
    [[nodiscard]] Image renderLine(const std::string&, int, const std::string&, Color4B, int,
                                   Color4B) override {
        return {};
    }
    void closeAll() override {}
    void setFallbackFonts(const std::vector<std::string>&) override {}
};

// A static inside the function is built on the first call, so the slot exists whenever it is first
// asked for. It is returned by reference because callers replace what it holds.
std::unique_ptr<TextRasterizer>& installed() {
    static std::unique_ptr<TextRasterizer> rasterizer;
    return rasterizer;
}

}  // namespace

TextRasterizer& TextRasterizer::getInstance() {
    auto& rasterizer = installed();
    if (!rasterizer) {
        rasterizer = std::make_unique<EmptyTextRasterizer>();
        SingletonRegistry::add(&TextRasterizer::destroyInstance);
    }
    return *rasterizer;
}

void TextRasterizer::setInstance(std::unique_ptr<TextRasterizer> rasterizer) {
    // This must come before the assignment, which destroys the old rasteriser.
    if (installed()) installed()->closeAll();
    installed() = std::move(rasterizer);
    // Registered on each call, null included: destroyInstance() does nothing when it finds the
    // slot empty.
    SingletonRegistry::add(&TextRasterizer::destroyInstance);
}

void TextRasterizer::destroyInstance() {
    if (installed()) installed()->closeAll();
    installed().reset();
}

namespace text_rasterizer {

bool canOpen(const std::string& fontPath, int pixelSize) {
    return TextRasterizer::getInstance().canOpen(fontPath, pixelSize);
}

LineMetrics metrics(const std::string& fontPath, int pixelSize) {
    return TextRasterizer::getInstance().metrics(fontPath, pixelSize);
}

float advance(const std::string& fontPath, int pixelSize, char32_t codepoint) {
    return TextRasterizer::getInstance().advance(fontPath, pixelSize, codepoint);
}

float lineOverflow(const std::string& fontPath, int pixelSize, const std::string& utf8) {
    return TextRasterizer::getInstance().lineOverflow(fontPath, pixelSize, utf8);
}

Image renderLine(const std::string& fontPath, int pixelSize, const std::string& utf8, Color4B color,
                 int outlineWidth, Color4B outlineColor) {
    return TextRasterizer::getInstance().renderLine(fontPath, pixelSize, utf8, color, outlineWidth,
                                                    outlineColor);
}

void closeAll() {
    TextRasterizer::getInstance().closeAll();
}

void setFallbackFonts(const std::vector<std::string>& fontPaths) {
    // The list goes to the rasteriser installed now. setInstance() does not carry it over, so
    // fallback fonts are set after installing.
    TextRasterizer::getInstance().setFallbackFonts(fontPaths);
}

}  // namespace text_rasterizer
}  // namespace engine
