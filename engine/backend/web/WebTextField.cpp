#include "backend/WebTextField.h"

#include <emscripten.h>

#include <string>

#include "engine/input/TextInput.h"

namespace engine::web_text_field {

namespace {

// The field holds one space between inputs, so that a backspace on a soft
// keyboard (which sends no key of its own) still changes it and is seen.
// clang-format off
EM_JS(void, engine_text_field_start, (), {
    let field = document.getElementById("engine-text-field");
    if (!field) {
        field = document.createElement("input");
        field.id = "engine-text-field";
        field.type = "text";
        field.autocomplete = "off";
        field.setAttribute("autocapitalize", "off");
        field.setAttribute("aria-label", "name");
        // 16px: a smaller field makes some phones zoom the page.
        field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;" +
                              "font-size:16px;border:0;padding:0;z-index:-1";
        const sentinel = " ";
        const reset = () => { field.value = sentinel; };
        const send = text => {
            if (!text) return;
            const bytes = lengthBytesUTF8(text) + 1;
            const at = _engine_text_buffer(bytes);
            stringToUTF8(text, at, bytes);
            _engine_text_insert(at);
        };
        field.addEventListener("keydown", e => {
            e.stopPropagation();
            if (e.isComposing) return;
            if (e.key === "Enter") { e.preventDefault(); _engine_text_end(); }
        });
        field.addEventListener("keypress", e => e.stopPropagation());
        field.addEventListener("keyup", e => e.stopPropagation());
        field.addEventListener("compositionend", e => { send(e.data); reset(); });
        field.addEventListener("input", e => {
            if (e.isComposing) return;
            const value = field.value;
            if (value.length < sentinel.length) {
                _engine_text_backspace();
            } else {
                send(value.startsWith(sentinel) ? value.slice(sentinel.length) : value);
            }
            reset();
        });
        reset();
        document.body.appendChild(field);
        // A phone shows its keyboard only for a focus given inside a touch.
        document.addEventListener("pointerup", () => {
            if (Module.engineTextFieldOn && document.activeElement !== field) field.focus();
        }, true);
    }
    Module.engineTextFieldOn = true;
    field.value = " ";
    field.focus();
});

EM_JS(void, engine_text_field_stop, (), {
    Module.engineTextFieldOn = false;
    const field = document.getElementById("engine-text-field");
    if (field) field.blur();
});
// clang-format on

}  // namespace

void install() {
    TextInput::getInstance().setPlatformHooks(&engine_text_field_start, &engine_text_field_stop);
}

}  // namespace engine::web_text_field

extern "C" EMSCRIPTEN_KEEPALIVE char* engine_text_buffer(int bytes) {
    // One text at a time: the field hands it over before it asks again.
    static std::string buffer;
    buffer.assign(std::size_t(bytes), '\0');
    return buffer.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void engine_text_insert(const char* utf8) {
    engine::TextInput::getInstance().insertText(utf8);
}

extern "C" EMSCRIPTEN_KEEPALIVE void engine_text_backspace() {
    engine::TextInput::getInstance().deleteBackward();
}

extern "C" EMSCRIPTEN_KEEPALIVE void engine_text_end() {
    engine::TextInput::getInstance().endInput();
}
