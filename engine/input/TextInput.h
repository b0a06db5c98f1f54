#pragma once
// TextInput: the one input method of the program and the delegate it feeds.
//
// At most one delegate is attached at a time. attach() detaches the previous
// one (which hears didDetachWithIME) and asks the platform to start text
// input; detach() and endInput() stop it again. Text and backspace reach only
// the attached delegate; with none attached they are dropped. The backend
// feeds insertText / deleteBackward / endInput from keyboard events between
// frames; tests feed them directly, with no SDL involved.
//
// Callbacks may attach or detach again from inside didAttach / didDetach;
// the state is already updated when they run.
//
// The singleton is created on first use; destroyInstance() detaches the
// delegate (without callbacks) and frees it. Main thread only.
#include <functional>
#include <string>

namespace engine {

class TextInputDelegate;

class TextInput {
public:
    static TextInput& getInstance();
    // Null when it was never created.
    static TextInput* peekInstance();
    static void destroyInstance();

    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // What starts and stops the platform's text input (SDL_StartTextInput on
    // the desktop). Empty functions do nothing, as in tests.
    void setPlatformHooks(std::function<void()> start, std::function<void()> stop);

    // Makes `delegate` the receiver. True when it is attached after the call
    // (also when it already was); false for null.
    bool attach(TextInputDelegate* delegate);
    // Detaches `delegate` when it is the attached one; otherwise nothing.
    void detach(TextInputDelegate* delegate);
    // Detaches whichever delegate is attached (Return pressed, keyboard closed).
    void endInput();
    [[nodiscard]] TextInputDelegate* getAttached() const { return attached_; }
    [[nodiscard]] bool isAttached(const TextInputDelegate* delegate) const {
        return delegate && attached_ == delegate;
    }

    // Delivered to the attached delegate, if any.
    void insertText(const std::string& utf8);
    void deleteBackward();

    // Called by a dying delegate: forgets it with no callback.
    void forget(TextInputDelegate* delegate);

private:
    TextInput() = default;
    ~TextInput() = default;

    TextInputDelegate* attached_ = nullptr;
    std::function<void()> startPlatform_;
    std::function<void()> stopPlatform_;
};

}  // namespace engine
