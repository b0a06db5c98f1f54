#pragma once
// The SDL_ttf fonts behind the engine's TextRasterizer (installed by
// installSdlBackend): glyph advances, line metrics and single lines drawn
// into Images. Fonts are opened on first use and kept per (file, pixel size,
// outline width), at most kMaxOpenFonts of them: the one used longest ago is
// closed (and opened again when next asked for) to make room; closeAll()
// closes every one. Kerning is off, so a line is exactly as wide as the sum
// of its advances and layout done from advances matches the pixels. Main
// thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/media/Image.h"

namespace engine::sdl_text_rasterizer {

inline constexpr std::size_t kMaxOpenFonts = 32;

// True when the font file (a full path) opens at that size.
[[nodiscard]] bool canOpen(const std::string& fontPath, int pixelSize);

struct LineMetrics {
    float lineHeight = 0;  // distance from one baseline to the next
    float ascent = 0;
};
// Zeros when the font cannot be opened.
[[nodiscard]] LineMetrics metrics(const std::string& fontPath, int pixelSize);

// The advance of one character; 0 when the font has no glyph for it or
// cannot be opened.
[[nodiscard]] float advance(const std::string& fontPath, int pixelSize, char32_t codepoint);

// How far the line's glyphs reach past the font's own height (marks stacked
// above a letter), in pixels; 0 for ordinary text or an unopened font.
[[nodiscard]] float lineOverflow(const std::string& fontPath, int pixelSize, const std::string& utf8);

// One line of UTF-8 text in `color`, with an outline of `outlineWidth`
// pixels in `outlineColor` around it when the width is positive. The image
// is (advances + 2 outline) wide and (line height + overflow + 2 outline)
// high; empty for empty text or when the font cannot be opened.
[[nodiscard]] Image renderLine(const std::string& fontPath, int pixelSize, const std::string& utf8,
                               Color4B color, int outlineWidth, Color4B outlineColor);

// How many (file, size, outline) entries are held, failed opens included.
[[nodiscard]] std::size_t openFontCount();

// Closes every open font (tests, shutdown); the fallback fonts stay named.
void closeAll();

// The fonts for characters a font lacks (TextRasterizer::setFallbackFonts):
// each such character is drawn in the first fallback that has it,
// its picture scaled so the fallback's height matches the font's (a colour
// emoji font has one large size only), on the font's baseline; its own
// colours stay, and no outline is drawn around it.
void setFallbackFonts(const std::vector<std::string>& fontPaths);

}  // namespace engine::sdl_text_rasterizer
