#pragma once
// TextField: a single-line text input. It shows its text (or, while empty,
// its placeholder in the placeholder colour) through a Label - the text
// renderer, which callers may query for glyph widths and line height.
//
// Size: by default the field is as big as its text renderer's laid-out
// text. ignoreContentAdaptWithSize(false) and setContentSize (or
// setTextAreaSize) fix the size; the text is then aligned inside it by the
// horizontal and vertical alignment.
//
// Input: a press on the field attaches the input method to it (TextInput);
// a press that reaches the field's listener elsewhere, detachWithIME(), the
// field leaving the running scene, Return, or another field attaching
// detaches it. getDetachWithIME() tells that it was detached since it was
// last attached. Typed text is inserted at the end with control characters
// dropped (a line break ends input, as Return does); with the maximum length
// enabled, text beyond it is cut - counted in characters (code points), not
// bytes, so three Japanese characters fill a limit of 3. setString obeys the
// limit too. Backspace removes the last character.
//
// Font: a TTF file through FileUtils; a font that cannot be opened falls
// back to the default system font (Label::getDefaultSystemFont). create()
// returns null only when no font at all can be opened.
// Created autoreleased; owned by the tree once added. Main thread only.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/input/TextInputDelegate.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextField : public Widget, public TextInputDelegate {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // An empty field in the default system font at size 20.
    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;

    bool init() override;

    void setPlaceHolder(const std::string& placeholder);
    [[nodiscard]] const std::string& getPlaceHolder() const { return placeholder_; }
    [[nodiscard]] const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const { return textColor_; }

    // Keeps the old font when neither this one nor the default can be opened.
    void setFontName(const std::string& fontName);
    // Sizes of 0 or less are ignored.
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return fontSize_; }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    // In characters.
    [[nodiscard]] size_t getStringLength() const;

    void setMaxLengthEnabled(bool enabled);
    [[nodiscard]] bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // Negative lengths mean no limit.
    void setMaxLength(int length);

    void ignoreContentAdaptWithSize(bool ignore);
    [[nodiscard]] bool isIgnoreContentAdaptWithSize() const { return adaptToText_; }
    void setContentSize(const Size& size) override;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getTextHorizontalAlignment() const { return hAlignment_; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    [[nodiscard]] TextVAlignment getTextVerticalAlignment() const { return vAlignment_; }

    // True when the input method is attached after the call.
    bool attachWithIME();
    void detachWithIME();
    [[nodiscard]] bool getAttachWithIME() const;
    [[nodiscard]] bool getDetachWithIME() const { return detachedSinceAttach_; }

    // The text renderer (a child of the field).
    [[nodiscard]] Label* getVirtualRenderer() const { return label_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Input method.
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void didAttachWithIME() override;
    void didDetachWithIME() override;

    bool onTouchBegan(Touch* touch) override;
    void onExit() override;

protected:
    TextField() = default;

private:
    void refreshLabel();
    void emit(EventType type);
    [[nodiscard]] std::string limited(const std::string& text) const;

    Label* label_ = nullptr;  // child; owned by the tree
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{127, 127, 127, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = -1;
    bool adaptToText_ = true;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    bool detachedSinceAttach_ = false;
    EventCallback eventCallback_;
};

}  // namespace engine
