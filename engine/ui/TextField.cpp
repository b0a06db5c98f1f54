/*
 * Keeps the typed text in text_ and mirrors it, or the placeholder, into a child label. The
 * setters change a member and call refreshLabel, which brings the label and, in adapting mode, the
 * field's size up to date. Typed input arrives from TextInput through insertText and
 * deleteBackward, which also report to the listener through emit. Lengths and cuts work on UTF-8
 * characters, so the stored text is not split inside one.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Autoreleased.h"
#include "engine/input/TextInput.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {

bool isContinuationByte(unsigned char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx. For example 0xA9 & 0xC0 is 0x80, while a
    // lead byte such as 0xC3 gives 0xC0.
    return (byte & 0xC0) == 0x80;
}

// Code points, counting a stray byte of broken UTF-8 as one character so
// that bad input can never make a length go wrong.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(static_cast<unsigned char>(text[i])) || i == 0) ++count;
    }
    return count;
}

// The first `characters` characters of the text, never cutting one in two.
std::string firstCharacters(const std::string& text, size_t characters) {
    // Cuts where the next character begins. For "aéb" (61 C3 A9 62) and a limit of 2, the bytes at
    // 0 and 1 are counted, the one at 2 is skipped, and at 3 the count is reached, so the first
    // three bytes are returned.
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && isContinuationByte(static_cast<unsigned char>(text[i]))) continue;
        if (seen == characters) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace

TextField* TextField::create() {
    return autoreleasedIfInit(new TextField());
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    // The size goes first because setFontName loads the font at fontSize_.
    field->setFontSize(fontSize);
    field->setFontName(fontName);
    field->setPlaceHolder(placeholder);
    return field;
}

TextField::~TextField() {
    // The input method must not keep feeding a field that is gone.
    if (TextInput* input = TextInput::peekInstance()) input->forget(this);
}

bool TextField::init() {
    if (!Widget::init()) return false;
    fontName_ = Label::getDefaultSystemFont();
    label_ = Label::createWithSystemFont("", fontName_, fontSize_);
    if (!label_) return false;
    label_->setAnchorPoint(Vec2::ZERO);
    label_->setPosition(Vec2::ZERO);
    Widget::addChild(label_, 0);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refreshLabel();
}

void TextField::setFontName(const std::string& fontName) {
    if (label_->setTTFFont(fontName, fontSize_) ||
        label_->setTTFFont(Label::getDefaultSystemFont(), fontSize_)) {
        fontName_ = fontName;
    }
    refreshLabel();
}

void TextField::setFontSize(float size) {
    if (size <= 0) return;
    fontSize_ = size;
    // Asks the label for its font file, so a field that fell back to another font keeps the one it
    // is showing.
    if (!label_->setTTFFont(label_->getFontFile(), size))
        label_->setTTFFont(Label::getDefaultSystemFont(), size);
    refreshLabel();
}

std::string TextField::limited(const std::string& text) const {
    if (!maxLengthEnabled_ || maxLength_ < 0) return text;
    return firstCharacters(text, size_t(maxLength_));
}

void TextField::setString(const std::string& text) {
    // Changes made by code refresh the label but send no event to the listener.
    text_ = limited(text);
    refreshLabel();
}

size_t TextField::getStringLength() const {
    return characterCount(text_);
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Applies the limit to the text already there. What is cut is gone: raising or disabling the
    // limit later does not bring it back.
    setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = length;
    setString(text_);
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    adaptToText_ = ignore;
    refreshLabel();
}

void TextField::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The label does not exist until init() creates it. In adapting mode a size given here lasts
    // only until the next refreshLabel, which measures the text again.
    if (label_ && !adaptToText_) refreshLabel();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    refreshLabel();
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    refreshLabel();
}

void TextField::refreshLabel() {
    // Needs the string, colour and alignment set before the size step, which measures the label.
    // An empty field is measured by its placeholder, so that text also decides the area that takes
    // a press.
    if (!label_) return;
    bool empty = text_.empty();
    label_->setString(empty ? placeholder_ : text_);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    label_->setAlignment(hAlignment_, vAlignment_);
    if (adaptToText_) {
        label_->setDimensions(0, 0);
        Widget::setContentSize(label_->getContentSize());
    } else {
        label_->setDimensions(getContentSize().width, getContentSize().height);
    }
}

// ------------------------------------------------------------ input method

bool TextField::attachWithIME() {
    return TextInput::getInstance().attach(this);
}

void TextField::detachWithIME() {
    if (TextInput* input = TextInput::peekInstance()) input->detach(this);
}

bool TextField::getAttachWithIME() const {
    TextInput* input = TextInput::peekInstance();
    return input && input->isAttached(this);
}

void TextField::emit(EventType type) {
    if (!eventCallback_) return;
    // The listener may remove the field from the tree or install another listener, so both the
    // field and the running callback are held until the call returns.
    RefPtr<TextField> keepAlive(this);
    auto callback = eventCallback_;
    callback(this, type);
}

void TextField::insertText(const std::string& utf8) {
    std::string clean;
    bool endsInput = false;
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r') {
            endsInput = true;
            break;
        }
        // Filtering byte by byte cannot damage a multi-byte character, since all of its bytes are
        // 0x80 or above.
        if (byte < 0x20 || byte == 0x7F) continue;
        clean += c;
    }
    std::string updated = limited(text_ + clean);
    // At the limit, typing changes nothing and sends no event.
    if (updated != text_) {
        text_ = updated;
        refreshLabel();
        emit(EventType::INSERT_TEXT);
    }
    // Input "ab\ncd" adds "ab", reports it and only then detaches; "cd" is dropped.
    if (endsInput) detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Steps back to the lead byte: in "aé" (61 C3 A9) the cut moves from 2 to 1 and leaves "a".
    // Text that starts with stray continuation bytes stops at 0.
    size_t cut = text_.size() - 1;
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(text_[cut]))) --cut;
    text_.erase(cut);
    refreshLabel();
    emit(EventType::DELETE_BACKWARD);
}

void TextField::didAttachWithIME() {
    // Set before the event, so a listener asking getDetachWithIME() sees the new state.
    detachedSinceAttach_ = false;
    emit(EventType::ATTACH_WITH_IME);
}

void TextField::didDetachWithIME() {
    detachedSinceAttach_ = true;
    emit(EventType::DETACH_WITH_IME);
}

bool TextField::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) {
        // A press elsewhere that reaches this field takes the keyboard away.
        detachWithIME();
        return false;
    }
    // The press callback may have taken the field out of the scene.
    if (isRunning()) attachWithIME();
    return true;
}

void TextField::onExit() {
    // The destructor covers only a field that dies; this covers one that leaves the scene but is
    // still referenced.
    detachWithIME();
    Widget::onExit();
}

}  // namespace engine
