#pragma once
// TextRasterizer: TrueType fonts - glyph advances, line metrics and single
// lines drawn into Images. The engine declares it; the backend implements it.
//
// Fonts are named by full path and opened at a pixel size; an implementation
// may keep them open until closeAll(). A character the font lacks is taken
// from the first fallback font that has it (setFallbackFonts), measured and
// drawn the same way wherever it appears, scaled to the font's height; only
// a character no font has shows as the font's missing-glyph mark. Kerning is off, so a line is exactly
// as wide as the sum of its advances and layout done from advances matches
// the pixels.
//
// Ownership: getInstance() returns the installed rasteriser. The program
// installs the backend's at start-up (tests in their set-up); until then one
// that opens no font is used, so labels cannot be made. setInstance() takes
// ownership and closes the previous one's fonts; destroyInstance() goes back
// to the empty one. Main thread only.
//
// The free functions in text_rasterizer go through the installed one.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/media/Image.h"

namespace engine {

class TextRasterizer {
public:
    static TextRasterizer& getInstance();
    // Replaces the rasteriser; null installs the empty one.
    static void setInstance(std::unique_ptr<TextRasterizer> rasterizer);
    static void destroyInstance();

    struct LineMetrics {
        float lineHeight = 0;  // distance from one baseline to the next
        float ascent = 0;
    };

    virtual ~TextRasterizer() = default;

    // True when the font file opens at that size.
    [[nodiscard]] virtual bool canOpen(const std::string& fontPath, int pixelSize) = 0;
    // Zeros when the font cannot be opened.
    [[nodiscard]] virtual LineMetrics metrics(const std::string& fontPath, int pixelSize) = 0;
    // The advance of one character; 0 when the font has no glyph for it or
    // cannot be opened.
    [[nodiscard]] virtual float advance(const std::string& fontPath, int pixelSize, char32_t codepoint) = 0;
    // How far the line's glyphs reach past the font's own height (marks
    // stacked above a letter), in pixels: the line takes that much more
    // room. 0 for ordinary text; the base class knows of none.
    [[nodiscard]] virtual float lineOverflow(const std::string&, int, const std::string&) { return 0; }
    // One line of UTF-8 text in `color`, with an outline of `outlineWidth`
    // pixels in `outlineColor` around it when the width is positive. The
    // image is (advances + 2 outline) wide and (line height + overflow + 2
    // outline) high; empty for empty text or when the font cannot be opened.
    [[nodiscard]] virtual Image renderLine(const std::string& fontPath, int pixelSize,
                                           const std::string& utf8, Color4B color, int outlineWidth,
                                           Color4B outlineColor) = 0;
    // Closes every open font.
    virtual void closeAll() = 0;
    // The fonts (full paths, in order of preference) for characters a font
    // lacks; none by default. Paths that do not open are passed over.
    virtual void setFallbackFonts(const std::vector<std::string>& fontPaths) = 0;

protected:
    TextRasterizer() = default;
};

namespace text_rasterizer {

using LineMetrics = TextRasterizer::LineMetrics;
[[nodiscard]] bool canOpen(const std::string& fontPath, int pixelSize);
[[nodiscard]] LineMetrics metrics(const std::string& fontPath, int pixelSize);
[[nodiscard]] float advance(const std::string& fontPath, int pixelSize, char32_t codepoint);
[[nodiscard]] float lineOverflow(const std::string& fontPath, int pixelSize, const std::string& utf8);
[[nodiscard]] Image renderLine(const std::string& fontPath, int pixelSize, const std::string& utf8,
                               Color4B color, int outlineWidth, Color4B outlineColor);
void closeAll();
void setFallbackFonts(const std::vector<std::string>& fontPaths);

}  // namespace text_rasterizer
}  // namespace engine
