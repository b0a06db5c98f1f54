#pragma once
// SdlEventPump: reads SDL's event queue between frames and hands each event
// to the part of the engine that owns it:
//   mouse (left button) and fingers  -> PointerTranslator -> touch events
//   text typed, Backspace, Return     -> text and key events
// (the events are values queued on the Director for its next frame)
//   window resized                    -> SdlWindow::syncFrameSize
//   window closed, quit               -> Director::end
//   minimised / restored, and the     -> Application::enterBackground /
//   mobile background events             enterForeground
//   focus lost                        -> the touch in progress is cancelled
//   hidden / shown, uncovered          -> isWindowHidden, takeRedrawRequest
// Mouse events SDL synthesises from fingers are skipped (the finger events
// themselves arrive too), so one press is one touch.
//
// It installs TextInput's platform hooks (SDL_StartTextInput and
// SDL_StopTextInput) and stops SDL's text input until a field attaches.
// Owned by the run loop; needs SDL's video subsystem (the window) to be up.
// The application may be null (then lifecycle events are ignored).
// Main thread only.
#include <optional>
#include <string>
#include <utility>

#include "engine/input/InputEvent.h"
#include "engine/input/PointerTranslator.h"

namespace engine {

class Application;
class SdlWindow;

class SdlEventPump {
public:
    SdlEventPump(SdlWindow& window, Application* application);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Handles every event waiting in the queue.
    void pumpEvents();
    // Sleeps until an event arrives or the timeout passes, then handles all
    // waiting events (the background, where no frames run, and an idle
    // window). True when an event came.
    bool waitEvents(int timeoutMilliseconds);
    // Wakes waitEvents from any thread (work was posted for the main thread).
    static void wake();

    // Whether the window is hidden or minimised (nothing of it shows), and
    // whether what it showed may be gone since the last call (uncovered,
    // resized, shown again): the next frame must be drawn whatever it shows.
    [[nodiscard]] bool isWindowHidden() const { return hidden_; }
    bool takeRedrawRequest() { return std::exchange(redraw_, false); }

    // Puts an event into SDL's own queue, as the platform would, so tests can
    // drive the whole path from SDL event to game. Points are window points.
    enum class Simulated {
        MouseDown,
        MouseMove,
        MouseUp,
        FingerDown,
        FingerMove,
        FingerUp,
        Text,
        Backspace,
        Return,
        Space,
        Escape,
        F11,
        AltReturn,
        Minimise,
        Restore,
        FocusLost,
        Close,
        Resize,
        Hide,
        Show,
    };
    struct SimulatedEvent {
        Simulated kind;
        Vec2 point;        // mouse and finger points; the new size for Resize
        std::string text;  // for Text
    };
    void simulate(const SimulatedEvent& event);

private:
    void handle(const void* sdlEvent);
    void handleWindowEvent(const void* sdlEvent);
    // Queues the key the game hears for an SDL key press, if any.
    void queueKey(int sym, unsigned modifiers, bool repeat);
    static void queue(std::optional<TouchEvent> touch);
    [[nodiscard]] Vec2 mouseToDesign(int x, int y) const;
    [[nodiscard]] Vec2 fingerToDesign(float x, float y) const;

    SdlWindow& window_;
    Application* application_;
    PointerTranslator pointer_;
    bool hidden_ = false;
    bool redraw_ = false;
};

}  // namespace engine
