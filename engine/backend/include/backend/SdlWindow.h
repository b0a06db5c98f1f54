#pragma once
// SdlWindow: the program's window and the renderer that draws into it.
//
// create() opens a resizable window of the given size in points (375 x 667
// by default) with a hardware renderer where one works and the software
// renderer otherwise; the software renderer draws into the window's surface,
// which the engine's rasteriser draws into as well, and shows it with SDL's
// surface update. Without a display (no DISPLAY or WAYLAND_DISPLAY), or
// when `headless` is asked, it runs on SDL's dummy video driver with the
// software renderer: the same drawing code runs and frames can be read back,
// but nothing is shown. create() sets the Director's view policy to
// letterboxed fixed width: the design width spans the window, or, in a window
// wider than the design's shape, the whole design area is centred between
// bars; the renderer scales design points to the window's pixels, and
// syncFrameSize() tells the Director the window's size.
//
// Owned by whoever creates it (the application's run loop); one at a time.
// It initialises SDL's video subsystem and quits it again on destruction.
// Attach getRenderer() to the Director to draw frames; detach it before the
// window goes. Main thread only. This header does not expose SDL: the event
// and audio code of the backend reach the SDL window via sdlWindow().
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/RunOptions.h"

namespace engine {

class Renderer;
class SdlRenderer;
struct Image;

struct WindowOptions {
    std::string title;  // named by the caller
    int widthInPoints = 375;
    int heightInPoints = 667;
    bool resizable = true;
    // Run on the dummy video driver with the software renderer.
    bool headless = false;
    // Use the software renderer even with a display (benchmarks, tests).
    bool forceSoftwareRenderer = false;
    // On the software renderer, draw turned and mirrored pictures with SDL's
    // own calls rather than the engine's rasteriser (for comparing them).
    bool sdlDrawing = false;
};

class SdlWindow {
public:
    // Null when no window or renderer could be made, even on the dummy
    // driver; lastError() then says why.
    static std::unique_ptr<SdlWindow> create(const WindowOptions& options = {});
    [[nodiscard]] static std::string lastError();

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] Renderer& getRenderer();
    [[nodiscard]] SdlRenderer& getSdlRenderer() { return *renderer_; }
    [[nodiscard]] bool isHeadless() const { return headless_; }
    // True when drawing goes through a hardware (GPU) renderer.
    [[nodiscard]] bool isAccelerated() const;
    // The window's size in points, and its drawable size in pixels.
    [[nodiscard]] Size getSizeInPoints() const;
    // Call after the window changed size (the event code does, on a resize
    // event): sets the Director's frame size to the window's size in points.
    void syncFrameSize();
    // False, changing nothing, for an empty picture or when SDL refuses it.
    bool setIcon(const Image& picture);

    // Fullscreen covers the screen the window is on at the desktop's own
    // resolution; the design stays letterboxed in it. Headless windows stay
    // as they are.
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    [[nodiscard]] bool isFullscreen() const;
    // The window's size out of fullscreen, and whether it is fullscreen now.
    [[nodiscard]] WindowPlacement placement() const;

    // The SDL_Window*, for the rest of the backend (events, text input rect).
    [[nodiscard]] void* sdlWindow() const { return window_; }
    // SDL's id of the window, to match window events.
    [[nodiscard]] unsigned windowId() const;

private:
    SdlWindow() = default;
    void* window_ = nullptr;  // SDL_Window*
    std::unique_ptr<SdlRenderer> renderer_;
    bool headless_ = false;
    Size windowedSize_;  // the size to report while fullscreen
};

}  // namespace engine
