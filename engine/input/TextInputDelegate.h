#pragma once
// TextInputDelegate: what receives typed text while it holds the input
// method (the keyboard on a desktop, the on-screen keyboard on a phone).
// Text fields implement it. A delegate that is destroyed while attached
// detaches itself first (without its own callback running), so TextInput
// never keeps a dangling pointer.
#include <string>

namespace engine {

class TextInputDelegate {
public:
    virtual ~TextInputDelegate();

    // Committed text, UTF-8, one or more characters.
    virtual void insertText(const std::string& utf8) = 0;
    // The key that erases the character before the cursor.
    virtual void deleteBackward() = 0;
    // The input method now feeds this delegate.
    virtual void didAttachWithIME() {}
    // The input method left this delegate: another one attached, it detached
    // itself, or input ended (Return, the keyboard closed).
    virtual void didDetachWithIME() {}

protected:
    TextInputDelegate() = default;
    TextInputDelegate(const TextInputDelegate&) = default;
    TextInputDelegate& operator=(const TextInputDelegate&) = default;
};

}  // namespace engine
