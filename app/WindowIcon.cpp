/*
 * Decodes a picture and hands it to SDL as the icon of the running window.
 */
#include "app/WindowIcon.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backend/SdlRunLoop.h"
#include "backend/SdlWindow.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/ImageCodec.h"

bool showWindowIcon(const std::string& picture) {
    engine::SdlWindow* window = engine::runningWindow();
    // Tested before the picture is read, so a headless run does no file work.
    if (!window || window->isHeadless() || !window->sdlWindow()) return false;
    const std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(picture);
    engine::Image image = engine::image_codec::decode(bytes);
    // The bytes are not tested on their own; a failed read has to show up here as an empty image.
    if (image.empty()) return false;
    // The surface borrows the pixels; SDL copies them into the window's icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window->sdlWindow()), surface);
    // Frees the surface only; the pixels still belong to `image`.
    SDL_FreeSurface(surface);
    return true;
}
