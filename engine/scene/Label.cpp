#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Autoreleased.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TextRasterizer.h"
#include "engine/scene/LineBreaks.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

std::string& defaultSystemFont() {
    static std::string font = "fonts/arial.ttf";
    return font;
}

// What setFontStandIns and setDefaultLineBreakWithoutSpace set, reset with
// the registry so that every test starts from the defaults.
struct TextDefaults {
    std::map<std::string, std::string> fontStandIns;
    // The same stand-ins by the full path each font was found at then, so a
    // label given a font by its path gets the stand-in too.
    std::map<std::string, std::string> fontStandInsByPath;
    bool lineBreakWithoutSpace = true;
};

TextDefaults& textDefaults() {
    static TextDefaults defaults;
    return defaults;
}

void resetTextDefaults() {
    textDefaults() = TextDefaults();
}

// The full path of the font a label asking for `fontFile` is drawn in: its
// stand-in when it has one that opens, else the file itself ("" when that
// cannot be found).
std::string fontPathFor(const std::string& fontFile, int pixels) {
    auto& files = FileUtils::getInstance();
    const std::string asked = files.fullPathForFilename(fontFile);
    const TextDefaults& defaults = textDefaults();
    auto standIn = defaults.fontStandIns.find(fontFile);
    if (standIn == defaults.fontStandIns.end()) {
        standIn = defaults.fontStandInsByPath.find(asked);
        if (standIn == defaults.fontStandInsByPath.end()) return asked;
    }
    const std::string path = files.fullPathForFilename(standIn->second);
    if (!path.empty() && text_rasterizer::canOpen(path, pixels)) return path;
    return asked;
}

// Decodes UTF-8; a malformed byte becomes U+FFFD so bad text still shows.
std::vector<char32_t> decode(const std::string& text,
                             std::vector<std::pair<size_t, size_t>>* spans = nullptr) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = uint8_t(text[i]);
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        char32_t cp = 0xFFFD;
        if (length == 0 || i + length > text.size()) {
            length = 1;
        } else {
            cp = length == 1 ? byte : char32_t(byte & (0xFF >> (length + 1)));
            for (size_t k = 1; k < length; ++k) {
                auto next = uint8_t(text[i + k]);
                if ((next & 0xC0) != 0x80) {
                    cp = 0xFFFD;
                    length = k;
                    break;
                }
                cp = (cp << 6) | (next & 0x3F);
            }
        }
        out.push_back(cp);
        if (spans) spans->emplace_back(i, length);
        i += length;
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

std::string encode(const std::vector<char32_t>& text, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) appendUtf8(out, text[i]);
    return out;
}

// Glyphs are drawn a line at a time, and a line's picture is as tall as the
// font: beyond this size one glyph alone would need gigabytes, so larger
// fonts are laid out and drawn at this size.
constexpr float kMaxFontPixels = float(Texture2D::kMaxSide / 4);

int pixelSizeOf(float fontSize) {
    return std::max(1, int(std::lround(std::min(fontSize, kMaxFontPixels))));
}

// The longest start of `line` whose advances fit in `width` points.
std::string prefixFitting(const std::string& line, const std::string& fontPath, int pixels, float width) {
    std::vector<std::pair<size_t, size_t>> spans;
    std::vector<char32_t> text = decode(line, &spans);
    float used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        used += text_rasterizer::advance(fontPath, pixels, text[i]);
        // Cut at the byte where this character starts. A negative width gives an empty string.
        if (used > width) return line.substr(0, spans[i].first);
    }
    return line;
}

}  // namespace

void Label::setDefaultSystemFont(const std::string& fontFile) {
    defaultSystemFont() = fontFile;
}

const std::string& Label::getDefaultSystemFont() {
    return defaultSystemFont();
}

void Label::setFontStandIns(std::map<std::string, std::string> standIns) {
    TextDefaults& defaults = textDefaults();
    defaults.fontStandInsByPath.clear();
    for (const auto& [font, standIn] : standIns) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(font);
        if (!path.empty()) defaults.fontStandInsByPath.emplace(path, standIn);
    }
    defaults.fontStandIns = std::move(standIns);
    SingletonRegistry::add(&resetTextDefaults, SingletonRegistry::Stage::Last);
}

void Label::setDefaultLineBreakWithoutSpace(bool breakWithoutSpace) {
    textDefaults().lineBreakWithoutSpace = breakWithoutSpace;
    SingletonRegistry::add(&resetTextDefaults, SingletonRegistry::Stage::Last);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return autoreleasedIfInit(new Label(), [&](Label& label) {
        return label.initWithFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    if (Label* label = createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment)) return label;
    return createWithTTF(text, defaultSystemFont(), fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!init() || fontSize <= 0) return false;
    std::string path = fontPathFor(fontFile, pixelSizeOf(fontSize));
    if (path.empty() || !text_rasterizer::canOpen(path, pixelSizeOf(fontSize))) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    lineBreakWithoutSpace_ = textDefaults().lineBreakWithoutSpace;
    text_ = text;
    fontFile_ = fontFile;
    fontPath_ = path;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
    return true;
}

size_t Label::getStringLength() const {
    return decode(text_).size();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

bool Label::setTTFFont(const std::string& fontFile, float fontSize) {
    if (fontSize <= 0) return false;
    std::string path = fontPathFor(fontFile, pixelSizeOf(fontSize));
    if (path.empty() || !text_rasterizer::canOpen(path, pixelSizeOf(fontSize))) return false;
    if (path == fontPath_ && fontSize == fontSize_) return true;
    fontFile_ = fontFile;
    fontPath_ = path;
    fontSize_ = fontSize;
    relayout();
    return true;
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // Colour does not move any glyph, so the lines stay and only the picture is due.
    pixelsDue_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    width = std::max(0, width);
    if (color == outlineColor_ && width == outlineWidth_) return;
    outlineColor_ = color;
    outlineWidth_ = width;
    relayout();
}

void Label::setDimensions(float width, float height) {
    Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setContentSize(const Size& size) {
    // Node::init may size a label before it has a font; only later calls count.
    if (fontPath_.empty()) {
        Node::setContentSize(size);
        return;
    }
    setDimensions(size.width, size.height);
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.0f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    if (breakWithoutSpace == lineBreakWithoutSpace_) return;
    lineBreakWithoutSpace_ = breakWithoutSpace;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    setAlignment(h, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment v) {
    setAlignment(hAlignment_, v);
}

namespace {

// The blocks of combining marks, which are drawn over (or under) the letter
// before them.
bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

}  // namespace

void Label::relayout() {
    pixelsDue_ = true;
    lines_.clear();
    letterWidths_.clear();
    int pixels = pixelSizeOf(fontSize_);
    text_rasterizer::LineMetrics m = text_rasterizer::metrics(fontPath_, pixels);
    lineHeight_ = m.lineHeight;
    std::vector<char32_t> text = decode(text_);
    std::vector<float> advances(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        advances[i] = text[i] == '\n' ? 0 : text_rasterizer::advance(fontPath_, pixels, text[i]);
        letterWidths_.push_back(text[i] == '\n' || isSpace(text[i]) ? 0 : advances[i]);
    }

    float limit = std::numeric_limits<float>::infinity();
    if (maxLineWidth_ > 0) limit = maxLineWidth_;
    if (dimensions_.width > 0) limit = std::min(limit, dimensions_.width);
    limit -= 2.0f * float(outlineWidth_);

    std::vector<float> widths;
    std::vector<float> heights;
    auto emit = [&](size_t from, size_t to) {
        // Spaces where a line was broken do not count or show.
        while (to > from && isSpace(text[to - 1])) --to;
        float w = 0;
        bool marks = false;  // a combining mark may stack over its letter, past the font's height
        for (size_t k = from; k < to; ++k) {
            w += advances[k];
            marks = marks || isCombiningMark(text[k]) || (advances[k] == 0 && !isSpace(text[k]));
        }
        lines_.push_back(encode(text, from, to));
        widths.push_back(w);
        heights.push_back(lineHeight_ +
                          (marks ? text_rasterizer::lineOverflow(fontPath_, pixels, lines_.back()) : 0));
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n') ++end;
        // One paragraph [start, end): greedy filling at the places the rules allow.
        const bool wraps = limit < std::numeric_limits<float>::infinity() && end > start;
        const LineBreaks breaks =
            wraps
                ? findLineBreaks(std::vector<char32_t>(text.begin() + long(start), text.begin() + long(end)),
                                 lineBreakWithoutSpace_)
                : LineBreaks{};
        // The width of [from, to) without the spaces it ends with.
        auto widthOf = [&](size_t from, size_t to) {
            while (to > from && isSpace(text[to - 1])) --to;
            float w = 0;
            for (size_t k = from; k < to; ++k) w += advances[k];
            return w;
        };
        // Where to end a line that runs over at `over`: before the last phrase
        // that fits, when that phrase would fit a line of its own; else at the
        // last place the rules allow; else (a word that fits no line) right
        // there, rather than overflow.
        auto breakBefore = [&](size_t lineStart, size_t over) {
            for (size_t b = over; b > lineStart; --b) {
                if (!breaks.phrases[b - start]) continue;
                size_t next = b + 1;
                while (next < end && !breaks.phrases[next - start]) ++next;
                if (widthOf(b, next) <= limit + 0.01f) return b;
                break;
            }
            for (size_t b = over; b > lineStart; --b) {
                if (breaks.anywhere[b - start]) return b;
            }
            return over;
        };
        size_t lineStart = start;
        float width = 0;
        size_t i = start;
        while (i < end) {
            if (!isSpace(text[i]) && width + advances[i] > limit + 0.01f && i > lineStart) {
                const size_t breakAt = breakBefore(lineStart, i);
                emit(lineStart, breakAt);
                lineStart = breakAt;
                while (lineStart < end && isSpace(text[lineStart])) ++lineStart;
                // What moves down may be too wide for a line itself: lay it out again.
                i = lineStart;
                width = 0;
                continue;
            }
            width += advances[i];
            ++i;
        }
        emit(lineStart, end);
        start = end + 1;
    }
    if (text.empty()) {
        lines_.clear();
        widths.clear();
        heights.clear();
    }
    lineTops_.assign(1, 0);
    for (float h : heights) lineTops_.push_back(lineTops_.back() + h);
    const float linesHeight = lineTops_.back();
    lineTops_.pop_back();

    float outline = 2.0f * float(outlineWidth_);
    float textWidth = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    Size textSize(lines_.empty() ? 0 : std::ceil(textWidth) + outline,
                  lines_.empty() ? 0 : linesHeight + outline);
    Size content(dimensions_.width > 0 ? dimensions_.width : textSize.width,
                 dimensions_.height > 0 ? dimensions_.height : textSize.height);
    float x = 0;
    if (hAlignment_ == TextHAlignment::CENTER) x = (content.width - textSize.width) / 2;
    if (hAlignment_ == TextHAlignment::RIGHT) x = content.width - textSize.width;
    float y = content.height - textSize.height;  // top
    if (vAlignment_ == TextVAlignment::CENTER) y = (content.height - textSize.height) / 2;
    if (vAlignment_ == TextVAlignment::BOTTOM) y = 0;
    textRect_ = Rect(std::round(x), std::round(y), textSize.width, textSize.height);
    lineWidths_ = std::move(widths);
    Node::setContentSize(content);
}

Texture2D* Label::getTexture() {
    if (!pixelsDue_) return texture_.get();
    pixelsDue_ = false;
    texture_ = nullptr;
    if (lines_.empty() || textRect_.size.width <= 0 || textRect_.size.height <= 0) return nullptr;
    int pixels = pixelSizeOf(fontSize_);
    int outline = outlineWidth_;
    // Text larger than the largest texture keeps its top-left part; draw()
    // shows what the picture holds. Clamped as floats: the laid-out size may
    // be beyond the int range.
    const auto side = [](float extent) { return int(std::min(extent, float(Texture2D::kMaxSide))); };
    Image image(side(textRect_.size.width), side(textRect_.size.height));
    // Where a line starts in the picture, given the room beside it (floats
    // again: the room of huge text is beyond the int range).
    const auto placed = [this](float free) {
        return hAlignment_ == TextHAlignment::CENTER  ? std::round(free / 2)
               : hAlignment_ == TextHAlignment::RIGHT ? std::trunc(free)
                                                      : 0.0f;
    };
    for (size_t i = 0; i < lines_.size(); ++i) {
        int y = int(i < lineTops_.size() ? lineTops_[i] : float(i) * lineHeight_);
        if (y >= image.height) break;
        float lineWidth = i < lineWidths_.size() ? lineWidths_[i] : 0;
        float laidOutAt = placed(textRect_.size.width - 2.0f * float(outline) - lineWidth);
        if (laidOutAt >= float(image.width)) continue;
        int laidOutX = int(laidOutAt);
        // Only what lands in the picture is drawn, so a line's own picture stays within it too.
        bool clipped = float(laidOutX) + lineWidth + 2.0f * float(outline) > float(image.width);
        std::string shown =
            clipped ? prefixFitting(lines_[i], fontPath_, pixels, float(image.width - laidOutX - 2 * outline))
                    : lines_[i];
        Image line =
            text_rasterizer::renderLine(fontPath_, pixels, shown, textColor_, outline, outlineColor_);
        if (line.empty()) continue;
        int x = clipped ? laidOutX : int(placed(textRect_.size.width - float(line.width)));
        for (int row = 0; row < line.height; ++row) {
            int ty = y + row;
            if (ty < 0 || ty >= image.height) continue;
            for (int col = 0; col < line.width; ++col) {
                int tx = x + col;
                if (tx < 0 || tx >= image.width) continue;
                Color4B s = line.at(col, row);
                if (s.a == 0) continue;
                // Lines overlap by the outline; later lines go over earlier ones.
                Color4B d = image.at(tx, ty);
                if (d.a == 0 || s.a == 255) {
                    image.set(tx, ty, s);
                    continue;
                }
                float sa = float(s.a) / 255, da = float(d.a) / 255, oa = sa + da * (1 - sa);
                auto mix = [&](uint8_t sc, uint8_t dc) {
                    return uint8_t((float(sc) * sa + float(dc) * da * (1 - sa)) / oa + 0.5f);
                };
                image.set(tx, ty, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), uint8_t(oa * 255 + 0.5f)});
            }
        }
    }
    texture_ = Texture2D::createWithImage(std::move(image));
    return texture_.get();
}

Rect Label::getTextBox() const {
    if (lines_.empty()) return Rect();
    const Size& content = Node::getContentSize();
    const float x0 = std::max(textRect_.getMinX(), 0.0f);
    const float y0 = std::max(textRect_.getMinY(), 0.0f);
    const float x1 = std::min(textRect_.getMaxX(), content.width);
    const float y1 = std::min(textRect_.getMaxY(), content.height);
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (state.opacity == 0) return;
    Texture2D* texture = getTexture();
    if (!texture) return;
    const Size& content = Node::getContentSize();
    // Only what falls inside a fixed size shows.
    float x0 = std::max(textRect_.getMinX(), 0.0f);
    float y0 = std::max(textRect_.getMinY(), 0.0f);
    float x1 =
        std::min({textRect_.getMaxX(), content.width, textRect_.getMinX() + float(texture->getPixelsWide())});
    float y1 = std::min(textRect_.getMaxY(), content.height);
    // The picture holds the text's top rows when the text is taller than it.
    y0 = std::max(y0, textRect_.getMaxY() - float(texture->getPixelsHigh()));
    if (x1 <= x0 || y1 <= y0) return;
    TexturedQuad quad;
    quad.texture = texture;
    // Texture rows run down from the text's top edge.
    quad.textureRect = Rect(x0 - textRect_.getMinX(), textRect_.getMaxY() - y1, x1 - x0, y1 - y0);
    quad.quad = Rect(x0, y0, x1 - x0, y1 - y0);
    quad.color = drawColor(state);
    renderer.drawQuad(quad, state.transform, state.globalZOrder);
}

}  // namespace engine
