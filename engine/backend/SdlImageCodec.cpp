/*
 * Converts between compressed picture bytes in memory and tightly packed RGBA pixels, using SDL
 * surfaces as the middle step. Decoding loads the bytes into a surface, converts it to RGBA32 and
 * copies the rows out. Both encoders share one routine, which wraps the pixels in a surface and
 * lets SDL_image write through callbacks into a vector. Failures come back as an empty image or an
 * empty vector.
 */
#include "backend/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

namespace engine::sdl_image_codec {
namespace {

void initOnce() {
    // Shared by both directions; a thread arriving during the first call waits until
    // initialisation has finished.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// SDL_image writes through an SDL_RWops; this one grows a byte vector, so
// the file can then be written atomically by FileUtils.
struct VectorSink {
    std::vector<uint8_t>* bytes;
    size_t position;
};

Sint64 sinkSize(SDL_RWops* rw) {
    return Sint64(static_cast<VectorSink*>(rw->hidden.unknown.data1)->bytes->size());
}

// Seeking past the end is accepted and leaves the vector alone; the next write grows it and the
// gap is filled with zeros. A target before the start returns -1 and keeps the old position.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(sink->position) : sinkSize(rw);
    Sint64 target = base + offset;
    if (target < 0) return -1;
    sink->position = size_t(target);
    return target;
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    // Grows only when the write passes the end: 20 bytes at position 10 turn a 25-byte vector into
    // 30, while 4 bytes at position 4 overwrite in place.
    if (sink->position + n > sink->bytes->size()) sink->bytes->resize(sink->position + n);
    std::memcpy(sink->bytes->data() + sink->position, data, n);
    sink->position += n;
    return count;
}

// Frees only the SDL_RWops; the sink and its vector belong to encode().
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SDL_Surface* surfaceOf(const Image& image) {
    // The surface borrows the image's pixels; it must not outlive them.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

std::vector<uint8_t> encode(const Image& image, bool jpeg, int quality) {
    std::vector<uint8_t> bytes;
    if (image.empty()) return bytes;
    initOnce();
    SDL_Surface* surface = surfaceOf(image);
    if (!surface) return bytes;
    SDL_Surface* toSave = surface;
    if (jpeg) {
        // JPEG has no alpha: flatten onto opaque black first.
        toSave = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24);
        if (toSave) {
            SDL_FillRect(toSave, nullptr, SDL_MapRGB(toSave->format, 0, 0, 0));
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, toSave, nullptr);
        }
    }
    if (toSave) {
        VectorSink sink{&bytes, 0};
        SDL_RWops* rw = SDL_AllocRW();
        if (rw) {
            rw->type = SDL_RWOPS_UNKNOWN;
            rw->size = sinkSize;
            rw->seek = sinkSeek;
            rw->read = sinkRead;
            rw->write = sinkWrite;
            rw->close = sinkClose;
            rw->hidden.unknown.data1 = &sink;
            // The 1 makes SDL_image close the stream, which runs sinkClose(), so rw must not be
            // freed or used afterwards.
            int result = jpeg ? IMG_SaveJPG_RW(toSave, rw, 1, std::clamp(quality, 1, 100))
                              : IMG_SavePNG_RW(toSave, rw, 1);
            // Drops a partly written file, so that callers see only a full result or an empty one.
            if (result != 0) bytes.clear();
        }
    }
    // For PNG both pointers name the same surface, which must be freed just once.
    if (toSave && toSave != surface) SDL_FreeSurface(toSave);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace

Image decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {};
    initOnce();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return {};
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Image image;
    if (rgba->w > 0 && rgba->h > 0) {
        image.width = rgba->w;
        image.height = rgba->h;
        image.pixels.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Copies row by row because a surface's pitch may exceed width * 4, while the image
            // has no padding: at width 3, row 2 starts at byte 24.
            std::memcpy(image.pixels.data() + size_t(y) * size_t(rgba->w) * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                        size_t(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}

std::vector<uint8_t> encodePng(const Image& image) {
    // The quality is ignored for PNG.
    return encode(image, false, 0);
}

std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
    return encode(image, true, quality);
}

}  // namespace engine::sdl_image_codec
