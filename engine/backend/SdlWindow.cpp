#include "backend/SdlWindow.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "backend/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/media/Image.h"

namespace engine {
namespace {

std::string& errorText() {
    static std::string text;
    return text;
}

bool hasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // a page's canvas
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool initVideo(bool headless) {
    // SDL picks its driver during initialisation, so the hint has to come first.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (headless) return false;
    // A display that will not open (a stale DISPLAY): run headless instead.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::string SdlWindow::lastError() {
    return errorText();
}

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options) {
    bool headless = options.headless || !hasDisplay();
    if (!initVideo(headless)) {
        errorText() = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    headless = driver && std::string(driver) == "dummy";

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    if (headless) flags |= SDL_WINDOW_HIDDEN;
    int width = std::max(1, options.widthInPoints);
    int height = std::max(1, options.heightInPoints);
#ifdef __EMSCRIPTEN__
    // A page's window is its canvas, as large as the page lays it out, and
    // it follows the browser window's size: the design is letterboxed into
    // whatever that is, a portrait phone included.
    double cssWidth = 0;
    double cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1 && cssHeight >= 1) {
        width = int(cssWidth);
        height = int(cssHeight);
    }
    flags |= SDL_WINDOW_RESIZABLE;
#endif
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        errorText() = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A software renderer draws into the window's surface. Left to itself
    // SDL shows that surface through a texture of an accelerated renderer:
    // where the game draws in software, that is a software GL costing more
    // than the drawing, while the window system's own image transfer is
    // cheap. An accelerated renderer has no window surface, so this changes
    // nothing for it; an environment variable still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = nullptr;
    if (!headless && !options.forceSoftwareRenderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        errorText() = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow());
    result->window_ = window;
    result->headless_ = headless;
    result->renderer_ = std::make_unique<SdlRenderer>(renderer, true, window);
    result->renderer_->setRasterizerEnabled(!options.sdlDrawing);
    // A desktop window is resized at will: wide or tall, it keeps the whole
    // design between bars rather than showing the layout of a short or tall
    // screen it is not.
    Director::getInstance()->setViewPolicy(ViewPolicy::FixedWidthLetterboxed);
    result->syncFrameSize();
    return result;
}

SdlWindow::~SdlWindow() {
    // Members are destroyed only after this body, so without the reset the renderer would outlive
    // its window.
    renderer_.reset();
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer& SdlWindow::getRenderer() {
    return *renderer_;
}

bool SdlWindow::isAccelerated() const {
    return !renderer_->isSoftware();
}

Size SdlWindow::getSizeInPoints() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {float(w), float(h)};
}

void SdlWindow::syncFrameSize() {
    Size points = getSizeInPoints();
    // With a zero width or height the Director keeps its previous frame size.
    if (points.width > 0 && points.height > 0) Director::getInstance()->setFrameSize(points);
}

bool SdlWindow::setIcon(const Image& picture) {
    if (picture.empty()) return false;
    // The surface borrows the pixels; SDL copies them into the icon.
    std::vector<std::uint8_t> pixels = picture.pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width, picture.height,
                                                              32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window_), surface);
    SDL_FreeSurface(surface);
    return true;
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::setFullscreen(bool fullscreen) {
    if (headless_ || fullscreen == isFullscreen()) return;
    if (fullscreen) windowedSize_ = getSizeInPoints();
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_),
                            fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    syncFrameSize();
}

WindowPlacement SdlWindow::placement() const {
    const bool fullscreen = isFullscreen();
    const Size size = fullscreen && windowedSize_.width > 0 ? windowedSize_ : getSizeInPoints();
    return {int(size.width), int(size.height), fullscreen};
}

unsigned SdlWindow::windowId() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(window_));
}

}  // namespace engine
