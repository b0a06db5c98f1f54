#pragma once
// AutoplayHands: the player's hands in an autoplay - taps, typed text and
// edit keys put into the Director's input queue, one gesture at a time. A
// tap is a touch down in one tick and its lift in the next, so the two
// reach the game in different frames, as a finger's do.
//
// Owned by the autoplay driver; main thread only. The Director must exist
// whenever a gesture is given or tick() is called.
#include <deque>
#include <string>
#include <variant>

#include "engine/base/Geometry.h"
#include "engine/input/InputEvent.h"

class AutoplayHands {
public:
    void tap(engine::Vec2 at);
    // A finger put down at `from`, moved to `to` in `steps` even steps, one a
    // tick, held still there for `restTicks` ticks (a list it dragged then
    // does not glide on) and lifted.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, int restTicks);
    void type(const std::string& text);
    void press(engine::EditKey key);

    // Delivers the next step of what is queued: at most one touch phase, or
    // one text or key event, per tick.
    void tick();
    [[nodiscard]] bool isBusy() const { return !queue_.empty(); }

private:
    struct Touch {
        engine::TouchPhase phase;
        engine::Vec2 at;
    };
    std::deque<std::variant<Touch, engine::TextEvent, engine::KeyEvent>> queue_;
};
