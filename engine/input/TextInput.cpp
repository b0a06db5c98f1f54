/*
 * Routes typed text, backspace and the platform's start and stop hooks through one attached
 * pointer. Attaching, detaching and forgetting change that pointer before a hook or callback runs.
 */
#include "engine/input/TextInput.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/input/TextInputDelegate.h"

namespace engine {
namespace {

TextInput* instance = nullptr;

}  // namespace

TextInputDelegate::~TextInputDelegate() {
    // Peeks instead of calling getInstance(), so a delegate that outlives the singleton does not
    // create it anew.
    if (TextInput* input = TextInput::peekInstance()) input->forget(this);
}

TextInput& TextInput::getInstance() {
    if (!instance) {
        instance = new TextInput();
        SingletonRegistry::add(&TextInput::destroyInstance);
    }
    return *instance;
}

TextInput* TextInput::peekInstance() {
    return instance;
}

void TextInput::destroyInstance() {
    TextInput* input = instance;
    // Cleared first, so peekInstance() already gives null while the stop hook runs.
    instance = nullptr;
    if (input && input->attached_ && input->stopPlatform_) input->stopPlatform_();
    delete input;
}

void TextInput::setPlatformHooks(std::function<void()> start, std::function<void()> stop) {
    startPlatform_ = std::move(start);
    stopPlatform_ = std::move(stop);
}

bool TextInput::attach(TextInputDelegate* delegate) {
    if (!delegate) return false;
    if (attached_ == delegate) return true;
    TextInputDelegate* previous = attached_;
    bool wasActive = previous != nullptr;
    attached_ = delegate;
    // When input passes straight from one delegate to another the platform is already started, so
    // the hook is not called again.
    if (!wasActive && startPlatform_) startPlatform_();
    // The old field learns first, so its cursor is gone before the new one shows.
    if (previous) previous->didDetachWithIME();
    // The previous delegate's callback may have attached another one or ended input; this delegate
    // is then told nothing and the call returns false.
    if (attached_ == delegate) delegate->didAttachWithIME();
    return attached_ == delegate;
}

void TextInput::detach(TextInputDelegate* delegate) {
    if (!delegate || attached_ != delegate) return;
    attached_ = nullptr;
    if (stopPlatform_) stopPlatform_();
    delegate->didDetachWithIME();
}

void TextInput::endInput() {
    detach(attached_);
}

void TextInput::insertText(const std::string& utf8) {
    if (attached_ && !utf8.empty()) attached_->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (attached_) attached_->deleteBackward();
}

void TextInput::forget(TextInputDelegate* delegate) {
    if (!delegate || attached_ != delegate) return;
    attached_ = nullptr;
    if (stopPlatform_) stopPlatform_();
}

}  // namespace engine
