/*
 * Turns SDL's event queue into engine input. pumpEvents() and waitEvents() take events off it and
 * give each to handle(), which sends keys on to queueKey() and window events to
 * handleWindowEvent(). Touches, text, keys and wheel steps end in the Director's input queue,
 * while quit, window and background events mostly act at once on the Director, the Application or
 * the hidden and redraw flags. wake() and simulate() work from the other end: they push events
 * into SDL, which come back by the same path.
 */
#include "backend/SdlEventPump.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <string>

#include "backend/SdlWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/input/TextInput.h"
#ifdef __EMSCRIPTEN__
#include "backend/WebTextField.h"
#endif

namespace engine {
namespace {

using Source = PointerTranslator::Source;

// Keys sent on without their modifiers, held-down repeats included; for any other key the empty
// result makes queueKey() ignore it.
std::optional<EditKey> pagingKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_PAGEUP:
            return EditKey::PageUp;
        case SDLK_PAGEDOWN:
            return EditKey::PageDown;
        case SDLK_UP:
            return EditKey::Up;
        case SDLK_DOWN:
            return EditKey::Down;
        default:
            return std::nullopt;
    }
}

bool isControl(SDL_Keycode code) {
    return code == SDLK_LCTRL || code == SDLK_RCTRL;
}

}  // namespace

// An empty value queues nothing, so whatever the pointer translator returns can be passed straight
// in.
void SdlEventPump::queue(std::optional<TouchEvent> touch) {
    if (touch) Director::getInstance()->queueInput(*touch);
}

// SDL gives mouse positions in window points already, so unlike finger points they need no scaling
// first.
Vec2 SdlEventPump::mouseToDesign(int x, int y) const {
    return Director::getInstance()->frameToDesign({float(x), float(y)});
}

Vec2 SdlEventPump::fingerToDesign(float x, float y) const {
    // SDL's finger points are fractions of the window.
    Size window = window_.getSizeInPoints();
    // In a window 800 points wide a finger at x = 0.25 becomes 200, the measure a mouse event
    // would give.
    return Director::getInstance()->frameToDesign({x * window.width, y * window.height});
}

SdlEventPump::SdlEventPump(SdlWindow& window, Application* application)
    : window_(window), application_(application) {
    // SDL starts with text input on; keys must not type until a field asks.
    SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    // A page types into a field of its own, soft keyboards and input methods included.
    web_text_field::install();
#else
    // The first hook turns SDL's text events on, the second turns them off. Neither captures the
    // pump.
    TextInput::getInstance().setPlatformHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
#endif
}

SdlEventPump::~SdlEventPump() {
    // A null from peekInstance() means there are no hooks to clear. Otherwise they are emptied, so
    // TextInput stops calling SDL through them once the pump is gone.
    if (TextInput* input = TextInput::peekInstance()) input->setPlatformHooks({}, {});
    SDL_StopTextInput();
}

// Does not wait: it returns once SDL's queue is empty, having also handled events that were pushed
// meanwhile.
void SdlEventPump::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(&event);
}

// Sleeps until one event comes, then drains the rest, so a burst costs a single wait. False means
// that nothing was handled; true may also follow a mere wake().
bool SdlEventPump::waitEvents(int timeoutMilliseconds) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeoutMilliseconds)) return false;
    handle(&event);
    pumpEvents();
    return true;
}

void SdlEventPump::wake() {
    // SDL_PushEvent may be called from any thread; the event itself is
    // ignored, waking the wait is all it is for.
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

// The argument must point to an SDL_Event: the cast is unchecked, here and in handleWindowEvent().
void SdlEventPump::handle(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
        case SDL_QUIT:
            Director::getInstance()->end();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(sdlEvent);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // A touch still held is cancelled before the application is told, as its release may
            // never reach this window.
            queue(pointer_.cancel());
            if (application_) application_->enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (application_) application_->enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can report a touch as a mouse event too, marked SDL_TOUCH_MOUSEID. Taking both
            // would count one tap twice, so the mouse cases skip the marked ones.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                queue(pointer_.pointerDown(Source::Mouse, 0, mouseToDesign(event.button.x, event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Motion is passed on whether or not a button is held; what a hover means is left
                // to the translator.
                queue(pointer_.pointerMove(Source::Mouse, 0, mouseToDesign(event.motion.x, event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                queue(pointer_.pointerUp(Source::Mouse, 0, mouseToDesign(event.button.x, event.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            // Fingers keep SDL's ids while the mouse uses a fixed 0; the source tells it apart
            // from a finger that has the same id.
            queue(pointer_.pointerDown(Source::Finger, event.tfinger.fingerId,
                                       fingerToDesign(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            queue(pointer_.pointerMove(Source::Finger, event.tfinger.fingerId,
                                       fingerToDesign(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_FINGERUP:
            queue(pointer_.pointerUp(Source::Finger, event.tfinger.fingerId,
                                     fingerToDesign(event.tfinger.x, event.tfinger.y)));
            break;
        // Text waits in the Director's input queue behind the touches that came
        // before it, so text typed right after a tap on a field reaches that field.
        case SDL_TEXTINPUT:
            // The text is UTF-8 and may hold several characters, so one event is not one key
            // press.
            Director::getInstance()->queueInput(TextEvent{event.text.text});
            break;
        case SDL_KEYDOWN:
            queueKey(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            // Control is the one key whose release is queued; for the others only the press
            // counts. Left and right are merged into one key.
            if (isControl(event.key.keysym.sym)) {
                Director::getInstance()->queueInput(KeyEvent{.key = EditKey::Control, .released = true});
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.y != 0) {
                // A flipped wheel reports its values negated, so negating again gives the same
                // sign for the same turn: y = -2 when flipped becomes 2 steps.
                const int steps =
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
                Director::getInstance()->queueInput(WheelEvent{steps});
            }
            break;
        default:
            break;
    }
}

// Repeats from a held key pass for Backspace, Space, plain Return and the paging keys. Escape,
// F11, F12 and Control count once, however long they are held.
void SdlEventPump::queueKey(int sym, unsigned modifiers, bool repeat) {
    // With alt false by default, Return is the only key whose Alt state gets through.
    auto send = [](EditKey key, bool alt = false) {
        Director::getInstance()->queueInput(KeyEvent{key, alt});
    };
    switch (sym) {
        case SDLK_BACKSPACE:
            send(EditKey::Backspace);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Held down, Alt+Return would flip fullscreen on every repeat.
            if (!(repeat && (modifiers & KMOD_ALT))) send(EditKey::Return, (modifiers & KMOD_ALT) != 0);
            break;
        case SDLK_SPACE:
            // While SDL's text input is on, a typed space also comes as SDL_TEXTINPUT, so both a
            // key and a text event can be queued.
            send(EditKey::Space);
            break;
        // The phone's back key arrives as AC Back.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!repeat) send(EditKey::Escape);
            break;
        case SDLK_F11:
            if (!repeat) send(EditKey::F11);
            break;
        case SDLK_F12:
            if (!repeat) send(EditKey::F12);
            break;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            if (!repeat) send(EditKey::Control);
            break;
        default:
            // Letters and digits end here and are dropped, since typed characters arrive as text
            // events.
            if (std::optional<EditKey> paging = pagingKey(sym)) send(*paging);
            break;
    }
}

void SdlEventPump::handleWindowEvent(const void* sdlEvent) {
    const SDL_WindowEvent& event = static_cast<const SDL_Event*>(sdlEvent)->window;
    // Window events simulate() builds carry this window's id for the same reason: without it they
    // would be ignored here.
    if (event.windowID != window_.windowId()) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // Closing the last window normally makes SDL send SDL_QUIT as well, so end() may be
            // called again from handle().
            Director::getInstance()->end();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL sends this event for resizes by the user and by code alike, so the frame size
            // follows both.
            window_.syncFrameSize();
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            queue(pointer_.cancel());
            if (application_) application_->enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            hidden_ = false;
            redraw_ = true;
            if (application_) application_->enterForeground();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            // Only the flag changes: unlike minimising, hiding neither cancels a touch nor tells
            // the application.
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // An exposed window needs its contents drawn again even if it was never hidden.
            hidden_ = false;
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A release outside a window that lost focus may never arrive.
            queue(pointer_.cancel());
            // Queued whether or not Control was down, so a release that happens in another window
            // cannot leave it held.
            Director::getInstance()->queueInput(KeyEvent{.key = EditKey::Control, .released = true});
            break;
        default:
            break;
    }
}

// Builds an SDL event and pushes it, so it takes effect at the next pumpEvents() or waitEvents(),
// behind those already waiting. Points are in window points, not design coordinates.
void SdlEventPump::simulate(const SimulatedEvent& simulated) {
    SDL_Event event;
    // The zeros matter: `which` then differs from SDL_TOUCH_MOUSEID, so a simulated click counts
    // as a real mouse, and `repeat` is 0, so Escape and F11 are not dropped.
    std::memset(&event, 0, sizeof event);
    const Size frame = window_.getSizeInPoints();
    auto mouseButton = [&](Uint32 type) {
        event.type = type;
        event.button.windowID = window_.windowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = int(simulated.point.x);
        event.button.y = int(simulated.point.y);
    };
    auto finger = [&](Uint32 type) {
        event.type = type;
        // One fixed id makes every simulated finger the same finger.
        event.tfinger.fingerId = 1;
        // Undoes in advance the scaling in fingerToDesign(): x = 300 in a frame 1200 wide travels
        // as 0.25 and comes back as 300. The frame must not have a zero side.
        event.tfinger.x = simulated.point.x / frame.width;
        event.tfinger.y = simulated.point.y / frame.height;
    };
    auto window = [&](Uint8 kind) {
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window_.windowId();
        event.window.event = kind;
    };
    auto key = [&](SDL_Keycode code) {
        event.type = SDL_KEYDOWN;
        event.key.windowID = window_.windowId();
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = code;
    };
    switch (simulated.kind) {
        case Simulated::MouseDown:
            mouseButton(SDL_MOUSEBUTTONDOWN);
            break;
        case Simulated::MouseUp:
            mouseButton(SDL_MOUSEBUTTONUP);
            break;
        case Simulated::MouseMove:
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = window_.windowId();
            // Looks like a drag with the left button held, though handle() does not read this
            // field.
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = int(simulated.point.x);
            event.motion.y = int(simulated.point.y);
            break;
        case Simulated::FingerDown:
            finger(SDL_FINGERDOWN);
            break;
        case Simulated::FingerMove:
            finger(SDL_FINGERMOTION);
            break;
        case Simulated::FingerUp:
            finger(SDL_FINGERUP);
            break;
        case Simulated::Text:
            event.type = SDL_TEXTINPUT;
            event.text.windowID = window_.windowId();
            // Longer text is cut to fit SDL's fixed array. Copying one byte less than its size
            // keeps the last zero from the memset, which strncpy would not add for a text that
            // fills it.
            std::strncpy(event.text.text, simulated.text.c_str(), sizeof event.text.text - 1);
            break;
        case Simulated::Backspace:
            key(SDLK_BACKSPACE);
            break;
        case Simulated::Return:
            key(SDLK_RETURN);
            break;
        case Simulated::Space:
            key(SDLK_SPACE);
            break;
        case Simulated::Escape:
            key(SDLK_ESCAPE);
            break;
        case Simulated::F11:
            key(SDLK_F11);
            break;
        case Simulated::AltReturn:
            key(SDLK_RETURN);
            // Set after key(), which leaves the modifiers at zero; queueKey() tests KMOD_ALT,
            // which includes the left Alt.
            event.key.keysym.mod = KMOD_LALT;
            break;
        case Simulated::Minimise:
            window(SDL_WINDOWEVENT_MINIMIZED);
            break;
        case Simulated::Restore:
            window(SDL_WINDOWEVENT_RESTORED);
            break;
        case Simulated::FocusLost:
            window(SDL_WINDOWEVENT_FOCUS_LOST);
            break;
        case Simulated::Close:
            window(SDL_WINDOWEVENT_CLOSE);
            break;
        case Simulated::Hide:
            window(SDL_WINDOWEVENT_HIDDEN);
            break;
        case Simulated::Show:
            window(SDL_WINDOWEVENT_SHOWN);
            break;
        case Simulated::Resize:
            // The real window is resized too, because syncFrameSize() is given no size from the
            // event. The two data fields are filled as SDL would, but handleWindowEvent() does not
            // read them.
            SDL_SetWindowSize(static_cast<SDL_Window*>(window_.sdlWindow()), int(simulated.point.x),
                              int(simulated.point.y));
            window(SDL_WINDOWEVENT_SIZE_CHANGED);
            event.window.data1 = int(simulated.point.x);
            event.window.data2 = int(simulated.point.y);
            break;
    }
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&event);
}

}  // namespace engine
