#pragma once
// PointerTranslator: turns the window's pointer events (mouse buttons and
// fingers, already mapped to design coordinates) into the touches the game
// hears. Each call returns the touch event it makes, or nothing.
//
// One touch at a time, as on the phone: the first pointer that goes down
// owns the touch (touch id 0) until it goes up; other pointers pressed
// meanwhile are ignored, as are mouse moves without a pressed button. Only
// the left mouse button touches. cancel() ends a touch in progress as
// cancelled (the window lost focus or was hidden), so no listener is left
// holding a press that will never end.
//
// Owned by the event pump; plain data in, plain data out.
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/input/InputEvent.h"

namespace engine {

class PointerTranslator {
public:
    enum class Source { Mouse, Finger };

    // `pointer` tells fingers apart (SDL's finger id); the mouse uses 0.
    [[nodiscard]] std::optional<TouchEvent> pointerDown(Source source, int64_t pointer, Vec2 designPoint);
    [[nodiscard]] std::optional<TouchEvent> pointerMove(Source source, int64_t pointer, Vec2 designPoint);
    [[nodiscard]] std::optional<TouchEvent> pointerUp(Source source, int64_t pointer, Vec2 designPoint);
    [[nodiscard]] std::optional<TouchEvent> cancel();

    [[nodiscard]] bool isTouching() const { return active_; }

    // The touch id every translated touch carries.
    static constexpr int kTouchId = 0;

private:
    [[nodiscard]] bool owns(Source source, int64_t pointer) const {
        return active_ && source == source_ && pointer == pointer_;
    }

    bool active_ = false;
    Source source_ = Source::Mouse;
    int64_t pointer_ = 0;
    Vec2 lastDesignPoint_;
};

}  // namespace engine
