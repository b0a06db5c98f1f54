#pragma once
// Label: a node that shows text in a TrueType font.
//
// Text is UTF-8 (Japanese included). Layout: lines break at "\n"; with a
// maximum line width (or a fixed width) longer lines wrap where the Unicode
// and Japanese line-breaking rules allow (LineBreaks.h): no line starts with
// a closing bracket, 、。, a small kana or ー, none ends with an opening
// bracket, and a line ends between phrases, so that a word of kana is not
// split, unless the phrase it would move down with is too long for a line
// of its own. With lineBreakWithoutSpace on (the default) a word of letters
// may also be split to fill a line. A word that fits no line is split
// between characters whatever the setting, so nothing is cut off sideways.
// The content size is the laid-out size: the fixed dimensions when set
// (a zero height means "as tall as the text"), otherwise the text's own
// size. Alignment places the text inside the content size; text taller than
// a fixed height is clipped at the far edge from the vertical alignment.
// An outline of a given width and colour surrounds each glyph and adds that
// width on every side. The text colour is separate from the node colour,
// which tints the whole label like any node.
//
// The picture never exceeds Texture2D::kMaxSide on a side: text laid out
// larger keeps its size, and only its top-left kMaxSide square is drawn.
// Font sizes above a quarter of that are laid out and drawn at that size
// (getFontSize still gives the size asked for).
//
// Every change lays the text out at once, so the content size is always
// current; the pixels are rasterised when the label is next drawn after a
// change, never per frame; a setter given the value the label already has
// changes nothing. Fonts are files resolved through FileUtils; "system font"
// labels use the same path, falling back to the default system font file.
// Created autoreleased and owned by the tree once added.
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // Null when the font file cannot be found or opened, or size <= 0.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The same, except a font that cannot be opened falls back to the
    // default system font; null only when that fails too.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // The font file system-font labels fall back to ("fonts/arial.ttf").
    static void setDefaultSystemFont(const std::string& fontFile);
    [[nodiscard]] static const std::string& getDefaultSystemFont();
    // Fonts drawn in place of others: a label made (or given a font) after
    // this call, asking for a font file named as a key (or by the full path
    // that key was found at when this was called), is drawn in the file it
    // maps to, when that one opens; getFontFile() still names the font
    // asked for. Labels made before keep their font. Empty by default
    // (and again after a reset of the SingletonRegistry).
    static void setFontStandIns(std::map<std::string, std::string> standIns);
    // Whether labels made after this call may split a word of letters to
    // fill a line (setLineBreakWithoutSpace); on by default (and again after
    // a reset of the SingletonRegistry).
    static void setDefaultLineBreakWithoutSpace(bool breakWithoutSpace);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    // Number of characters (code points), not bytes.
    [[nodiscard]] size_t getStringLength() const;

    // Changes the font; returns false, keeping the old one, when it cannot be opened.
    bool setTTFFont(const std::string& fontFile, float fontSize);
    [[nodiscard]] const std::string& getFontFile() const { return fontFile_; }
    [[nodiscard]] float getFontSize() const { return fontSize_; }

    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const { return textColor_; }
    // Width in points; 0 or less removes the outline.
    void enableOutline(const Color4B& color, int width);

    void setDimensions(float width, float height);
    [[nodiscard]] Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    // 0: no wrapping (besides a fixed width).
    void setMaxLineWidth(float width);
    [[nodiscard]] float getMaxLineWidth() const { return maxLineWidth_; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);

    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The laid-out lines (after wrapping), for tests and text fields.
    [[nodiscard]] const std::vector<std::string>& getLines() const { return lines_; }
    // The advance of each character of the text in points, in order; 0 for
    // characters that draw nothing (spaces, line breaks).
    [[nodiscard]] const std::vector<float>& getLetterWidths() const { return letterWidths_; }
    // The width of each laid-out line in points (outline not included).
    [[nodiscard]] const std::vector<float>& getLineWidths() const { return lineWidths_; }
    // The height of one line in points.
    [[nodiscard]] float getLineHeight() const { return lineHeight_; }
    // Where each laid-out line's top lies below the text's top, in points: a
    // line whose glyphs reach past the font's height (marks stacked over a
    // letter) takes that much more room, so the lines below move down.
    [[nodiscard]] const std::vector<float>& getLineTops() const { return lineTops_; }
    // Where the laid-out text lies in node space, cut to a fixed size: what
    // the label shows of it. Zero for empty text.
    [[nodiscard]] Rect getTextBox() const;

    // The rasterised text, made now if it is due; null while the text is empty.
    [[nodiscard]] Texture2D* getTexture();

    // Setting the content size of a label sets its dimensions.
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    Label() = default;
    bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                      const Size& dimensions, TextHAlignment h, TextVAlignment v);

private:
    void relayout();

    std::string text_;
    std::string fontFile_;  // as given
    std::string fontPath_;  // resolved
    float fontSize_ = 0;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    Size dimensions_;
    float maxLineWidth_ = 0;
    bool lineBreakWithoutSpace_ = true;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;

    bool pixelsDue_ = true;
    std::vector<std::string> lines_;
    std::vector<float> letterWidths_;
    float lineHeight_ = 0;
    RefPtr<Texture2D> texture_;
    Rect textRect_;  // where the texture lands in node space
    std::vector<float> lineWidths_;
    std::vector<float> lineTops_;
};

}  // namespace engine
