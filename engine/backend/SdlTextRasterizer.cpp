#include "backend/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/io/RegularFile.h"

namespace engine::sdl_text_rasterizer {
namespace {

struct OpenFont {
    TTF_Font* font = nullptr;
    std::unordered_map<char32_t, float> advances;
};

using FontKey = std::tuple<std::string, int, int>;

// Labels may ask for any size, so the open fonts are bounded: when the table
// is full, the font used longest ago is closed. Entries live in a list (most
// recently used first) so a pointer handed out stays valid until its entry
// is evicted, which never happens to the font just used.
struct FontTable {
    std::list<std::pair<FontKey, OpenFont>> recent;
    std::map<FontKey, std::list<std::pair<FontKey, OpenFont>>::iterator> byKey;
};

FontTable& fonts() {
    static FontTable table;
    return table;
}

void closeFont(OpenFont& entry) {
    if (entry.font) TTF_CloseFont(entry.font);
    entry.font = nullptr;
}

OpenFont* fontFor(const std::string& path, int pixelSize, int outline = 0) {
    if (path.empty() || pixelSize <= 0) return nullptr;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) return nullptr;
        // Fonts hold FreeType and HarfBuzz state: give it back at exit.
        static bool registered = false;
        if (!registered) {
            registered = true;
            // The font table must outlive the exit handler: make it first.
            (void)fonts();
            std::atexit(closeAll);
        }
    }
    FontKey key{path, pixelSize, outline};
    FontTable& table = fonts();
    if (auto found = table.byKey.find(key); found != table.byKey.end()) {
        table.recent.splice(table.recent.begin(), table.recent, found->second);
        OpenFont& entry = found->second->second;
        return entry.font ? &entry : nullptr;
    }
    if (table.recent.size() >= kMaxOpenFonts) {
        closeFont(table.recent.back().second);
        table.byKey.erase(table.recent.back().first);
        table.recent.pop_back();
    }
    OpenFont entry;
    // Only a regular file of bounded size: a FIFO would block the open, a
    // device would be read without end.
    if (checkRegularFile(path) == FileReadStatus::Read) entry.font = TTF_OpenFont(path.c_str(), pixelSize);
    if (entry.font) {
        TTF_SetFontKerning(entry.font, 0);
        TTF_SetFontHinting(entry.font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(entry.font, outline);
    }
    // Failures are remembered too, so a missing font is not retried every frame.
    table.recent.emplace_front(key, std::move(entry));
    table.byKey[key] = table.recent.begin();
    OpenFont& stored = table.recent.front().second;
    return stored.font ? &stored : nullptr;
}

// `src` over `dst` at (x, y), straight alpha on both sides.
void blendOver(Image& dst, SDL_Surface* src, int x0, int y0) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst.height) continue;
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* s = row + size_t(x) * 4;
            if (s[3] == 0) continue;
            uint8_t* d = &dst.pixels[(size_t(dy) * size_t(dst.width) + size_t(dx)) * 4];
            float sa = float(s[3]) / 255.0f;
            float da = float(d[3]) / 255.0f;
            float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                float value = (float(s[c]) * sa + float(d[c]) * da * (1 - sa)) / outA;
                d[c] = uint8_t(value + 0.5f);
            }
            d[3] = uint8_t(outA * 255.0f + 0.5f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

std::vector<std::string>& fallbackPaths() {
    static std::vector<std::string> paths;
    return paths;
}

// Where a character is drawn from: its font and the scale of that font's
// pictures (1 for the font itself).
struct GlyphSource {
    OpenFont* font = nullptr;
    float scale = 1;
    bool fallback = false;
};

GlyphSource sourceFor(OpenFont* font, int pixelSize, char32_t codepoint) {
    if (codepoint < 0x80 || TTF_GlyphIsProvided32(font->font, Uint32(codepoint))) return {font, 1, false};
    for (const std::string& path : fallbackPaths()) {
        OpenFont* other = fontFor(path, pixelSize);
        if (!other || !TTF_GlyphIsProvided32(other->font, Uint32(codepoint))) continue;
        // fontFor may have closed the font asked for to make room: it is opened again by the caller.
        const int height = TTF_FontHeight(other->font);
        return {other, height > 0 ? float(TTF_FontHeight(font->font)) / float(height) : 1, true};
    }
    return {font, 1, false};
}

float glyphAdvance(OpenFont* font, char32_t codepoint) {
    if (auto found = font->advances.find(codepoint); found != font->advances.end()) return found->second;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int step = 0;
    float result = 0;
    if (TTF_GlyphMetrics32(font->font, Uint32(codepoint), &minX, &maxX, &minY, &maxY, &step) == 0) {
        result = float(step);
    }
    font->advances[codepoint] = result;
    return result;
}

// Decodes UTF-8 for splitting a line into runs; a malformed byte stands for itself.
std::vector<std::pair<char32_t, std::string>> characters(const std::string& utf8) {
    std::vector<std::pair<char32_t, std::string>> out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = uint8_t(utf8[i]);
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 1;
        if (i + length > utf8.size()) length = 1;
        char32_t cp = length == 1 ? byte : char32_t(byte & (0xFF >> (length + 1)));
        for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (uint8_t(utf8[i + k]) & 0x3F);
        out.emplace_back(cp, utf8.substr(i, length));
        i += length;
    }
    return out;
}

// `src` scaled by `scale` over `dst` at (x, y).
void blendScaled(Image& dst, SDL_Surface* src, float scale, int x0, int y0) {
    if (scale > 0.99f && scale < 1.01f) {
        blendOver(dst, src, x0, y0);
        return;
    }
    const int w = std::max(1, int(std::lround(float(src->w) * scale)));
    const int h = std::max(1, int(std::lround(float(src->h) * scale)));
    SDL_Surface* from = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) blendOver(dst, to, x0, y0);
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
}

}  // namespace

void setFallbackFonts(const std::vector<std::string>& fontPaths) {
    fallbackPaths() = fontPaths;
}

bool canOpen(const std::string& fontPath, int pixelSize) {
    return fontFor(fontPath, pixelSize) != nullptr;
}

LineMetrics metrics(const std::string& fontPath, int pixelSize) {
    OpenFont* font = fontFor(fontPath, pixelSize);
    if (!font) return {};
    return {float(TTF_FontLineSkip(font->font)), float(TTF_FontAscent(font->font))};
}

float advance(const std::string& fontPath, int pixelSize, char32_t codepoint) {
    OpenFont* font = fontFor(fontPath, pixelSize);
    if (!font) return 0;
    if (auto found = font->advances.find(codepoint); found != font->advances.end()) return found->second;
    const GlyphSource source = sourceFor(font, pixelSize, codepoint);
    // A character no font has is drawn as the font's missing-glyph box, so it
    // is measured as that box too; layout and pixels must agree.
    float result = 0;
    if (source.fallback) {
        result = std::round(glyphAdvance(source.font, codepoint) * source.scale);
        font = fontFor(fontPath, pixelSize);
        if (!font) return 0;
        font->advances[codepoint] = result;
    } else {
        result = glyphAdvance(font, codepoint);
    }
    return result;
}

float lineOverflow(const std::string& fontPath, int pixelSize, const std::string& utf8) {
    if (utf8.empty()) return 0;
    OpenFont* font = fontFor(fontPath, pixelSize);
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeUTF8(font->font, utf8.c_str(), &width, &height) != 0) return 0;
    return float(std::max(0, height - TTF_FontHeight(font->font)));
}

namespace {

// A stretch of a line drawn from one font.
struct Run {
    std::string text;
    std::vector<char32_t> codepoints;
    bool fallback = false;
};

std::vector<Run> runsOf(const std::string& fontPath, int pixelSize, const std::string& utf8) {
    std::vector<Run> runs;
    for (const auto& [codepoint, bytes] : characters(utf8)) {
        OpenFont* font = fontFor(fontPath, pixelSize);
        if (!font) return {};
        const bool fallback = sourceFor(font, pixelSize, codepoint).fallback;
        if (runs.empty() || runs.back().fallback != fallback) runs.push_back({"", {}, fallback});
        runs.back().text += bytes;
        runs.back().codepoints.push_back(codepoint);
    }
    return runs;
}

// `text` in the line's own font with its left edge at x, its top y below the
// picture's (and its outline, if any, around it).
void renderText(Image& image, const std::string& fontPath, int pixelSize, const std::string& text, int x,
                int y, Color4B color, int outline, Color4B outlineColor) {
    if (outline > 0) {
        if (OpenFont* outlined = fontFor(fontPath, pixelSize, outline)) {
            SDL_Color c{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a};
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlined->font, text.c_str(), c)) {
                blendOver(image, s, x - outline, y);
                SDL_FreeSurface(s);
            }
        }
    }
    OpenFont* font = fontFor(fontPath, pixelSize);
    if (!font) return;
    SDL_Color c{color.r, color.g, color.b, color.a};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font->font, text.c_str(), c)) {
        blendOver(image, s, x, y + outline);
        SDL_FreeSurface(s);
    }
}

// `overflow`: how far the line's glyphs reach above the font's height, which
// lowers its baseline in the picture.
void renderRun(Image& image, const std::string& fontPath, int pixelSize, const Run& run, int x, int overflow,
               Color4B color, int outline, Color4B outlineColor) {
    OpenFont* font = fontFor(fontPath, pixelSize);
    if (!font) return;
    if (!run.fallback) {
        // Each character, with the marks that stack over it, lands where the
        // advances it was measured by say. Drawn as one string, a run is laid
        // out with the font's unrounded advances, a little wider than those:
        // over a long Latin line that came to several points, and the line's
        // last letter was cut off at the edge of its picture.
        const auto chars = characters(run.text);
        size_t i = 0;
        while (i < chars.size()) {
            const int step = int(advance(fontPath, pixelSize, chars[i].first));
            std::string cluster = chars[i].second;
            size_t next = i + 1;
            while (next < chars.size() && advance(fontPath, pixelSize, chars[next].first) == 0) {
                cluster += chars[next].second;
                ++next;
            }
            if (cluster != " ") {
                // A character drawn alone sits higher in its picture than it
                // does in a line whose marks reach above the font.
                const int y = overflow > 0 ? overflow - int(lineOverflow(fontPath, pixelSize, cluster)) : 0;
                renderText(image, fontPath, pixelSize, cluster, x, y, color, outline, outlineColor);
            }
            x += step;
            i = next;
        }
        return;
    }
    // Each character on its own, so its picture lands where its advance says.
    const int ascent = TTF_FontAscent(font->font);
    for (char32_t codepoint : run.codepoints) {
        font = fontFor(fontPath, pixelSize);
        if (!font) return;
        const float step = advance(fontPath, pixelSize, codepoint);
        font = fontFor(fontPath, pixelSize);
        if (!font) return;
        const GlyphSource source = sourceFor(font, pixelSize, codepoint);
        SDL_Color c{color.r, color.g, color.b, color.a};
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(source.font->font, Uint32(codepoint), c)) {
            const int y =
                outline + ascent - int(std::lround(float(TTF_FontAscent(source.font->font)) * source.scale));
            blendScaled(image, s, source.scale, x, y);
            SDL_FreeSurface(s);
        }
        x += int(step);
    }
}

}  // namespace

Image renderLine(const std::string& fontPath, int pixelSize, const std::string& utf8, Color4B color,
                 int outlineWidth, Color4B outlineColor) {
    if (utf8.empty()) return {};
    OpenFont* font = fontFor(fontPath, pixelSize);
    if (!font) return {};
    const int outline = std::max(0, outlineWidth);
    const std::vector<Run> runs = runsOf(fontPath, pixelSize, utf8);
    std::vector<int> widths;
    int width = 0;
    for (const Run& run : runs) {
        float w = 0;
        for (char32_t codepoint : run.codepoints) w += advance(fontPath, pixelSize, codepoint);
        widths.push_back(int(std::lround(w)));
        width += widths.back();
    }
    // Glyphs reaching past the font's height (stacked marks) make the
    // rendered line taller, its baseline lower: the picture holds it whole.
    const int overflow = int(lineOverflow(fontPath, pixelSize, utf8));
    font = fontFor(fontPath, pixelSize);
    if (!font || width <= 0) return {};
    const int lineHeight = TTF_FontLineSkip(font->font);
    Image image(width + 2 * outline,
                std::max(lineHeight, TTF_FontHeight(font->font)) + overflow + 2 * outline);
    if (image.empty()) return {};
    int x = outline;
    for (size_t i = 0; i < runs.size(); ++i) {
        renderRun(image, fontPath, pixelSize, runs[i], x, overflow, color, outline, outlineColor);
        x += widths[i];
    }
    return image;
}

size_t openFontCount() {
    return fonts().recent.size();
}

void closeAll() {
    for (auto& [key, font] : fonts().recent) closeFont(font);
    fonts().recent.clear();
    fonts().byKey.clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace engine::sdl_text_rasterizer
