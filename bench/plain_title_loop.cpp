// plain_title_loop: the reference the idle benchmark (bench/idle-cpu) holds
// the game's title against - the title's frames drawn by a bare SDL loop in
// a window of the game's size and on the renderer the game would pick: the
// background filling the window's width, the reset button at the top left
// and the label at a fifth of its height growing to 1.05 and back every
// 0.55 s. Like a careful hand-written loop it
// draws a frame only when the label changes and sleeps in SDL's event wait
// in between.
//
//   plain_title_loop RESOURCES-DIR SECONDS
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/SdlBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 667;
constexpr double kDesignWidth = 750;
constexpr Uint32 kPulseMilliseconds = 550;

SDL_Texture* load(SDL_Renderer* renderer, const std::string& path, int* w, int* h) {
    const engine::Image image =
        engine::image_codec::decode(engine::FileUtils::getInstance().getDataFromFile(path));
    if (image.empty()) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    *w = image.width;
    *h = image.height;
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plain_title_loop RESOURCES-DIR SECONDS\n");
        return 2;
    }
    engine::installSdlBackend();  // the image codec only
    const std::string resources = std::string(argv[1]) + "/";
    const double seconds = std::atof(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("plain title loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    int bgW = 0, bgH = 0, labelW = 0, labelH = 0, resetW = 0, resetH = 0;
    SDL_Texture* background = load(renderer, resources + "res/Title/title_bg.jpeg", &bgW, &bgH);
    SDL_Texture* label = load(renderer, resources + "res/Title/label.png", &labelW, &labelH);
    SDL_Texture* reset = load(renderer, resources + "res/Title/btn_reset.png", &resetW, &resetH);
    const double scale = kWidth / kDesignWidth;

    const Uint32 start = SDL_GetTicks();
    bool grown = false;
    bool running = true;
    Uint32 nextChange = start;
    while (running && SDL_GetTicks() - start < Uint32(seconds * 1000)) {
        const Uint32 now = SDL_GetTicks();
        if (now >= nextChange) {
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
            SDL_RenderClear(renderer);
            if (background) {
                const float w = float(bgW * scale), h = float(bgH * scale);
                const SDL_FRect where{(kWidth - w) / 2, (kHeight - h) / 2, w, h};
                SDL_RenderCopyF(renderer, background, nullptr, &where);
            }
            if (reset) {
                // Centred 90 from the left and 50 from the top of the design.
                const float w = float(resetW * scale), h = float(resetH * scale);
                const SDL_FRect where{float(90 * scale) - w / 2, float(50 * scale) - h / 2, w, h};
                SDL_RenderCopyF(renderer, reset, nullptr, &where);
            }
            if (label) {
                const double s = scale * (grown ? 1.05 : 1.0);
                const float w = float(labelW * s), h = float(labelH * s);
                const SDL_FRect where{(kWidth - w) / 2, float(kHeight * 0.8) - h / 2, w, h};
                SDL_RenderCopyF(renderer, label, nullptr, &where);
            }
            SDL_RenderPresent(renderer);
            grown = !grown;
            nextChange += kPulseMilliseconds;
        }
        SDL_Event event;
        const Uint32 after = SDL_GetTicks();
        const int wait = nextChange > after ? int(nextChange - after) : 0;
        if (SDL_WaitEventTimeout(&event, wait) && event.type == SDL_QUIT) running = false;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
