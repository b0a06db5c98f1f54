#pragma once
// SdlRenderer: the Renderer over an SDL_Renderer, on a window or on an
// off-screen surface (headless tests, the gallery).
//
// Design points map to output pixels as DesignViewport fits them: the design
// width spans the output (fixed width, origin bottom left), or, letterboxed
// on an output not of the design's shape, the whole design area is drawn
// centred with bars of the clear colour at the sides or above and below, and
// nothing is drawn into the bars. Commands are queued per pass and
// flushed at endFrame (or endTarget): sorted by global z-order when any is
// not 0 (stable), then drawn by the fastest path the device has.
//
// On the software renderer (headless, off-screen, or a window without an
// accelerated renderer) every quad whose source is whole pixels, and every
// pair of triangles in one colour that makes an upright rectangle (a
// LayerColor), is drawn by our own QuadRasterizer and ColorFill straight into
// the pixels SDL draws into: the off-screen surface, the window's surface
// (shown with SDL's surface update), or a target's pixels, read back and
// written again around the run. SDL would build a transformed picture per
// turned copy, stretch a blended scaled one through a copy of its own and
// fill rectangles through its generic triangle walk. A run of such commands
// that covers many pixels (a fever's sparkles, a veil) is shared out in bands
// of rows to up to three helper threads, started on the first such run; the
// picture is the same as drawn one command at a time. With the rasteriser
// turned off (setRasterizerEnabled), or for a source that is not whole
// pixels, an upright quad goes out as one SDL copy and a turned one as one
// turned copy. All else, and everything on accelerated renderers, goes out
// as textured triangles, consecutive commands with the same texture,
// blending and clip sharing one geometry call.
//
// Ownership: it owns the SDL renderer (and surface) it was made with. It
// uploads textures on first draw and keeps their device handles until the
// texture dies or this renderer does, and likewise the coverage masks of the
// pictures it rasterises. Main thread only (its helpers work only inside a
// flush). The header does not expose SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/BandWorkers.h"
#include "backend/CoverageMask.h"
#include "backend/QuadRasterizer.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer, public TextureHandleOwner {
public:
    // How quads reach the device; Auto follows the device as described above.
    enum class QuadPath { Auto, Copies, Geometry };

    // A software renderer drawing into a surface of the given pixel size;
    // needs no video driver. Null when SDL cannot make it.
    static std::unique_ptr<SdlRenderer> createOffscreen(int pixelsWide, int pixelsHigh);
    // Takes ownership of an SDL_Renderer* (made by SdlWindow). `present`:
    // endFrame shows the frame in the window. `sdlWindow` (SDL_Window*, not
    // owned): the window a software renderer draws into, whose surface the
    // rasteriser then draws into too; null for none.
    SdlRenderer(void* sdlRenderer, bool present, void* sdlWindow = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Size designSize, ViewPolicy policy) override;
    void endFrame() override;
    void drawQuad(const TexturedQuad& quad, const AffineTransform& transform, float globalZ) override;
    void drawTriangles(Texture2D* texture, std::span<const Vertex> vertices, const AffineTransform& transform,
                       float globalZ, BlendMode blend) override;
    void pushClip(const Rect& rect, const AffineTransform& transform) override;
    void popClip() override;
    [[nodiscard]] Texture2D* createTargetTexture(int pixelsWide, int pixelsHigh) override;
    bool beginTarget(Texture2D* target, const Rect& area, Color4B clear) override;
    void endTarget(bool readBack) override;
    [[nodiscard]] Size getOutputPixelSize() const override;
    [[nodiscard]] Size getOutputDesignSize() const override;

    void setQuadPath(QuadPath path) { quadPath_ = path; }
    // On (the default): a software renderer draws quads and colour
    // rectangles with the QuadRasterizer and ColorFill. Off: they go to SDL
    // as copies and triangles, drawn as SDL alone draws them (to compare the
    // two, and to measure).
    void setRasterizerEnabled(bool enabled) { rasterizerEnabled_ = enabled; }
    [[nodiscard]] bool isRasterizerEnabled() const { return rasterizerEnabled_; }
    [[nodiscard]] bool isSoftware() const { return software_; }
    // SDL's name of the device ("software", "opengl", ...).
    [[nodiscard]] std::string deviceName() const;
    // The last frame's pixels (the screen, not a target); empty on failure.
    [[nodiscard]] Image readPixels() const;
    // The SDL_Renderer*, for the rest of the backend and for benchmarks.
    [[nodiscard]] void* sdlRenderer() const { return renderer_; }

    // Counts of the last flushed screen pass, for tests and benchmarks.
    struct Stats {
        unsigned copyCalls = 0;
        unsigned geometryCalls = 0;
        unsigned rasterQuads = 0;
        unsigned commands = 0;
    };
    [[nodiscard]] const Stats& getLastFrameStats() const { return lastStats_; }

    void textureDestroyed(Texture2D* texture, void* handle) override;

private:
    struct Pass;
    struct Command;
    [[nodiscard]] Pass& pass();
    void openScreenPass();
    void flush(Pass& pass, Stats& stats);
    // Draws a run of raster commands (quads and fills), [first, end), into
    // the pass's pixels, in bands of rows on the
    // workers when there is enough to share.
    void drawRasterRun(size_t first, size_t end, const Pass& pass);
    // Whether quads and fills of `pass` go to the rasteriser.
    [[nodiscard]] bool rasterizes(const Pass& pass) const;
    // The surface the screen pass draws into (SDL_Surface*), when the
    // rasteriser can write it; null otherwise.
    [[nodiscard]] void* findScreenSurface() const;
    // The device texture of `texture`, uploading it when due; null when it
    // cannot be drawn here.
    void* deviceTexture(Texture2D* texture);
    // The coverage of the texture's current picture, built on first use.
    const CoverageMask& coverageOf(Texture2D* texture);

    void* renderer_ = nullptr;       // SDL_Renderer*
    void* surface_ = nullptr;        // SDL_Surface* of an off-screen renderer
    void* window_ = nullptr;         // SDL_Window* a software renderer draws into; not owned
    void* screenSurface_ = nullptr;  // this frame's findScreenSurface()
    bool rasterizerEnabled_ = true;
    std::vector<uint32_t> targetPixels_;  // a target's pixels during a raster run
    bool present_ = false;
    Size designSize_;  // the Director's, from the first beginFrame() on
    ViewPolicy viewPolicy_ = ViewPolicy::FixedWidth;
    bool software_ = false;
    bool targetsSupported_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    QuadPath quadPath_ = QuadPath::Auto;
    std::vector<std::unique_ptr<Pass>> passes_;
    std::vector<std::unique_ptr<Pass>> sparePasses_;  // closed target passes, kept for their capacity
    std::unique_ptr<Pass> screenPass_;
    std::unordered_set<Texture2D*> uploaded_;
    struct Coverage {
        unsigned imageVersion = 0;
        CoverageMask mask;
    };
    std::unordered_map<Texture2D*, Coverage> coverage_;  // of pictures drawn by the rasteriser
    // A quad of a raster run with the rows [top, bottom) it may touch.
    struct RasterRows {
        RasterQuad quad;
        int top = 0;
        int bottom = 0;
    };
    std::vector<RasterRows> rasterRun_;     // kept for its capacity
    std::unique_ptr<BandWorkers> workers_;  // made on the first large run
    Stats lastStats_;
};

}  // namespace engine
