#include "backend/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <span>
#include <thread>

#include "backend/ColorFill.h"
#include "engine/input/DesignViewport.h"

namespace engine {

struct SdlRenderer::Command {
    enum Kind : uint8_t { Copy, Geometry, Raster };
    float globalZ = 0;
    Kind kind = Geometry;
    BlendMode blend = BlendMode::Alpha;
    int clip = -1;
    SDL_Texture* texture = nullptr;
    // Copy
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color mod{255, 255, 255, 255};
    // Geometry
    uint32_t first = 0;
    uint32_t count = 0;
    // Raster: drawn by our own rasteriser into the pass's pixels. The
    // picture is looked up at flush time: a texture given a new image during
    // the frame frees the old one. Without a source it is a colour fill of
    // `fillBox`, in the colour and blend of `raster`.
    Texture2D* source = nullptr;
    RasterQuad raster;
    PixelBox fillBox;
};

struct SdlRenderer::Pass {
    SDL_Texture* target = nullptr;  // null: the screen
    Texture2D* targetTexture = nullptr;
    AffineTransform view;  // design points -> pixels, y down
    float pixelsWide = 0;
    float pixelsHigh = 0;
    Color4B clear;
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Rect> clips;
    std::vector<int> clipStack;
    size_t fixedClips = 0;            // the bottom of clipStack that popClip() keeps (the letterbox)
    std::vector<SDL_Vertex> scratch;  // a batch gathered from scattered commands
    bool sortNeeded = false;

    // Clearing keeps the vectors' capacity for the next use. The scratch vector is left alone
    // since flush() empties it before filling it.
    void reset() {
        commands.clear();
        vertices.clear();
        clips.clear();
        clipStack.clear();
        fixedClips = 0;
        sortNeeded = false;
    }
    [[nodiscard]] int currentClip() const { return clipStack.empty() ? -1 : clipStack.back(); }
};

namespace {

SDL_Renderer* sdl(void* renderer) {
    return static_cast<SDL_Renderer*>(renderer);
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Design area -> the output rectangle `pixels` (origin top left), flipping y
// so rows run down.
AffineTransform viewFor(const Rect& area, const Rect& pixels) {
    // An area without extent gets scale 1, which avoids a division by zero.
    float sx = area.size.width > 0 ? pixels.size.width / area.size.width : 1;
    float sy = area.size.height > 0 ? pixels.size.height / area.size.height : 1;
    AffineTransform view;
    view.a = sx;
    view.b = 0;
    view.c = 0;
    view.d = -sy;
    view.tx = pixels.origin.x - area.origin.x * sx;
    // A 480 x 320 area at the origin shown on 960 x 640 pixels gives sy = 2, d = -2 and ty = 640:
    // design y 0 lands on pixel row 640, the bottom, and y 320 on row 0.
    view.ty = pixels.origin.y + pixels.size.height + area.origin.y * sy;
    return view;
}

bool isWhole(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

SDL_Color modulate(Color4B color) {
    return {color.r, color.g, color.b, color.a};
}

bool sameColor(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The pixels a list of two triangles in one colour covers when, mapped by
// `m`, they make an upright rectangle (a LayerColor), as SDL's triangles fill
// them. Nullopt for anything else.
std::optional<PixelBox> colorRectangle(std::span<const Vertex> vertices, const AffineTransform& m) {
    if (vertices.size() != 6) return std::nullopt;
    Vec2 at[6];
    for (size_t i = 0; i < 6; ++i) {
        if (!sameColor(vertices[i].color, vertices[0].color)) return std::nullopt;
        at[i] = m.apply(vertices[i].position);
    }
    float x0 = at[0].x;
    float x1 = at[0].x;
    float y0 = at[0].y;
    float y1 = at[0].y;
    for (const Vec2& v : at) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Corner k: bit 0 for the right side, bit 1 for the bottom.
    auto corner = [&](const Vec2& v) {
        const float eps = 1e-3f;
        bool left = std::fabs(v.x - x0) <= eps;
        bool right = std::fabs(v.x - x1) <= eps;
        bool top = std::fabs(v.y - y0) <= eps;
        bool bottom = std::fabs(v.y - y1) <= eps;
        if ((!left && !right) || (!top && !bottom)) return -1;
        return (right ? 1 : 0) | (bottom ? 2 : 0);
    };
    // Each triangle takes three different corners; together they cover the
    // rectangle when the corners they leave out are opposite ones.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            int c = corner(at[t * 3 + k]);
            if (c < 0 || (seen & (1 << c))) return std::nullopt;
            seen |= 1 << c;
        }
        missing[t] = std::countr_zero(unsigned(~seen & 0xf));
    }
    if ((missing[0] ^ missing[1]) != 3) return std::nullopt;
    // SDL's software triangles take their corners at whole pixels, cut
    // towards zero, before filling: so do these, so both cover the same pixels.
    auto whole = [](float edge) { return int(std::clamp(edge, -1e7f, 1e7f)); };
    return PixelBox{whole(x0), whole(y0), whole(x1), whole(y1)};
}

// The colour of an opaque one-colour rectangle over every pixel of a
// `wide` x `high` target, drawn as SDL geometry with no clip; nullopt for
// anything else.
std::optional<SDL_Color> opaqueCover(std::span<const SDL_Vertex> vertices, int clip, float wide, float high) {
    if (clip >= 0 || vertices.size() != 6) return std::nullopt;
    const SDL_Color color = vertices[0].color;
    if (color.a != 255) return std::nullopt;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        if (v.color.r != color.r || v.color.g != color.g || v.color.b != color.b || v.color.a != color.a)
            return std::nullopt;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (x0 > 0 || y0 > 0 || x1 < wide || y1 < high) return std::nullopt;
    // Two triangles over the bounding box cover it only when together they
    // have its area (a fan or a sliver with the same bounds does not).
    auto area = [](const SDL_Vertex* t) {
        return std::fabs((t[1].position.x - t[0].position.x) * (t[2].position.y - t[0].position.y) -
                         (t[2].position.x - t[0].position.x) * (t[1].position.y - t[0].position.y)) /
               2;
    };
    const float box = (x1 - x0) * (y1 - y0);
    if (std::fabs(area(&vertices[0]) + area(&vertices[3]) - box) > box * 1e-4f) return std::nullopt;
    return color;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto result = std::make_unique<SdlRenderer>(renderer, false);
    result->surface_ = surface;
    return result;
}

SdlRenderer::SdlRenderer(void* sdlRenderer, bool present, void* sdlWindow)
    : renderer_(sdlRenderer), window_(sdlWindow), present_(present), screenPass_(std::make_unique<Pass>()) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl(renderer_), &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        targetsSupported_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
}

SdlRenderer::~SdlRenderer() {
    // Textures outlive renderers (the caches keep them): leave them with
    // their pixels and no handle, then let SDL free the device textures.
    for (Texture2D* texture : uploaded_) {
        if (texture->getBackendHandle())
            SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->getBackendHandle()));
        texture->detachBackendHandle();
    }
    uploaded_.clear();
    SDL_DestroyRenderer(sdl(renderer_));
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

// Drops the records keyed by this texture's address before freeing the handle, so neither
// container keeps a stale pointer. The texture's own handle field is untouched: deviceTexture()
// detaches it right after calling this.
void SdlRenderer::textureDestroyed(Texture2D* texture, void* handle) {
    uploaded_.erase(texture);
    coverage_.erase(texture);
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

std::string SdlRenderer::deviceName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl(renderer_), &info) == 0 && info.name ? info.name : "";
}

Size SdlRenderer::getOutputPixelSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
    return {float(w), float(h)};
}

Size SdlRenderer::getOutputDesignSize() const {
    Size pixels = getOutputPixelSize();
    if (pixels.width <= 0 || pixels.height <= 0) return Size::ZERO;
    return DesignViewport::fit(pixels, designSize_, viewPolicy_).visibleSize;
}

void SdlRenderer::openScreenPass() {
    Size pixels = getOutputPixelSize();
    DesignViewport viewport = DesignViewport::fit(pixels, designSize_, viewPolicy_);
    screenPass_->reset();
    screenSurface_ = findScreenSurface();
    screenPass_->view = viewFor(Rect(Vec2::ZERO, viewport.visibleSize), viewport.area);
    screenPass_->pixelsWide = pixels.width;
    screenPass_->pixelsHigh = pixels.height;
    screenPass_->clear = clearColor_;
    if (viewport.hasBars()) {
        // The bars stay the clear colour: whatever a scene puts beyond the
        // design area (off-screen starts of moves, wide backgrounds) is cut.
        const Rect& a = viewport.area;
        int x0 = int(std::lround(a.getMinX()));
        int x1 = int(std::lround(a.getMaxX()));
        int y0 = int(std::lround(a.getMinY()));
        int y1 = int(std::lround(a.getMaxY()));
        screenPass_->clips.push_back({x0, y0, x1 - x0, y1 - y0});
        screenPass_->clipStack.push_back(0);
        screenPass_->fixedClips = 1;
    }
}

void SdlRenderer::beginFrame(Size designSize, ViewPolicy policy) {
    // A size without extent keeps the previous design size, while the policy is replaced in either
    // case.
    if (designSize.width > 0 && designSize.height > 0) designSize_ = designSize;
    viewPolicy_ = policy;
    openScreenPass();
}

void SdlRenderer::endFrame() {
    // Targets left open by a faulty caller are closed so the frame still shows.
    while (!passes_.empty()) endTarget(false);
    Stats stats;
    // The published statistics cover the screen pass alone; endTarget() throws its own away.
    flush(*screenPass_, stats);
    lastStats_ = stats;
    // Recorded commands hold raw texture pointers, so they are dropped as soon as they have been
    // drawn.
    screenPass_->reset();
    if (present_) SDL_RenderPresent(sdl(renderer_));
}

SdlRenderer::Pass& SdlRenderer::pass() {
    return passes_.empty() ? *screenPass_ : *passes_.back();
}

void* SdlRenderer::deviceTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    if (texture->getHandleOwner() == this && texture->getBackendHandle() &&
        (texture->isRenderTarget() || texture->getUploadedVersion() == texture->getImageVersion())) {
        return texture->getBackendHandle();
    }
    const Image* image = texture->getImage();
    if (!image || image->empty()) return nullptr;
    auto* existing =
        texture->getHandleOwner() == this ? static_cast<SDL_Texture*>(texture->getBackendHandle()) : nullptr;
    if (existing) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(existing, nullptr, nullptr, &w, &h);
        if (w == image->width && h == image->height &&
            SDL_UpdateTexture(existing, nullptr, image->pixels.data(), image->width * 4) == 0) {
            texture->setBackendHandle(this, existing, texture->getImageVersion());
            return existing;
        }
        textureDestroyed(texture, existing);
        texture->detachBackendHandle();
    } else if (TextureHandleOwner* other = texture->getHandleOwner()) {
        // Another renderer holds it (a test's or the gallery's): take it over.
        other->textureDestroyed(texture, texture->getBackendHandle());
        texture->detachBackendHandle();
    }
    SDL_Texture* created = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->width, image->height);
    if (!created) return nullptr;
    SDL_UpdateTexture(created, nullptr, image->pixels.data(), image->width * 4);
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    texture->setBackendHandle(this, created, texture->getImageVersion());
    uploaded_.insert(texture);
    return created;
}

void SdlRenderer::drawQuad(const TexturedQuad& q, const AffineTransform& transform, float globalZ) {
    if (q.quad.size.width <= 0 || q.quad.size.height <= 0 || q.textureRect.size.width <= 0 ||
        q.textureRect.size.height <= 0 || q.color.a == 0) {
        return;
    }
    auto* texture = static_cast<SDL_Texture*>(deviceTexture(q.texture));
    if (!texture) return;
    Pass& p = pass();
    AffineTransform m = p.view.concat(transform);
    if (globalZ != 0) p.sortNeeded = true;

    Command command;
    command.globalZ = globalZ;
    command.blend = q.blend;
    command.clip = p.currentClip();
    command.texture = texture;

    const Rect& src = q.textureRect;
    // Where a point of the picture (0..1 across, 0..1 down) is in texture pixels.
    auto texturePoint = [&](float pu, float pv) {
        if (q.flipX) pu = 1 - pu;
        if (q.flipY) pv = 1 - pv;
        if (q.textureRotated) {
            // Sheets store such frames turned a quarter clockwise.
            return Vec2(src.origin.x + src.size.height * (1 - pv), src.origin.y + src.size.width * pu);
        }
        return Vec2(src.origin.x + src.size.width * pu, src.origin.y + src.size.height * pv);
    };
    const Rect& r = q.quad;
    bool copies = quadPath_ == QuadPath::Copies || (quadPath_ == QuadPath::Auto && software_);
    if (copies && isWhole(src.origin.x) && isWhole(src.origin.y) && isWhole(src.size.width) &&
        isWhole(src.size.height)) {
        // Node x and y axes in pixels; the picture's y runs against node y.
        Vec2 e1(m.a, m.b);
        Vec2 e2(-m.c, -m.d);
        float l1 = e1.length();
        float l2 = e2.length();
        if (l1 <= 0 || l2 <= 0) return;
        const Image* image = q.texture->getImage();
        if (rasterizes(p) && !q.texture->isRenderTarget() && image && !image->empty()) {
            // SDL turns or mirrors a copy by building a transformed picture per
            // call, and scales a blended one through a stretched copy; walking
            // the covered pixels once is far cheaper, upright too.
            Vec2 origin = m.apply({r.getMinX(), r.getMaxY()});
            Vec2 texOrigin = texturePoint(0, 0);
            command.kind = Command::Raster;
            command.source = q.texture;
            // A turned frame's stored pixels run the other way round.
            command.raster.region =
                q.textureRotated ? Rect(src.origin.x, src.origin.y, src.size.height, src.size.width) : src;
            command.raster.origin = origin;
            command.raster.sideS = m.apply({r.getMaxX(), r.getMaxY()}) - origin;
            command.raster.sideT = m.apply({r.getMinX(), r.getMinY()}) - origin;
            command.raster.texOrigin = texOrigin;
            command.raster.texSideS = texturePoint(1, 0) - texOrigin;
            command.raster.texSideT = texturePoint(0, 1) - texOrigin;
            command.raster.color = q.color;
            command.raster.blend = q.blend;
            p.commands.push_back(command);
            return;
        }
        float dot = e1.x * e2.x + e1.y * e2.y;
        if (std::fabs(dot) <= 1e-3f * l1 * l2) {
            Vec2 xDir = q.flipX ? -e1 : e1;
            Vec2 yDir = q.flipY ? -e2 : e2;
            float w = l1 * q.quad.size.width;
            float h = l2 * q.quad.size.height;
            SDL_Rect region{int(std::lround(src.origin.x)), int(std::lround(src.origin.y)),
                            int(std::lround(src.size.width)), int(std::lround(src.size.height))};
            if (q.textureRotated) {
                // Stored a quarter turn clockwise: the stored rows run along the
                // picture's width, its columns up the picture.
                Vec2 storedX = -yDir;
                yDir = xDir;
                xDir = storedX;
                std::swap(w, h);
                std::swap(region.w, region.h);
            }
            float cross = xDir.x * yDir.y - xDir.y * yDir.x;
            Vec2 centre = m.apply({q.quad.getMidX(), q.quad.getMidY()});
            command.kind = Command::Copy;
            command.src = region;
            command.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
            command.angle = std::atan2(xDir.y, xDir.x) * 180.0 / std::numbers::pi;
            command.flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            command.mod = modulate(q.color);
            p.commands.push_back(command);
            return;
        }
    }

    int texW = 0;
    int texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float iw = 1.0f / float(texW);
    float ih = 1.0f / float(texH);
    auto corner = [&](float nx, float ny, float pu, float pv) {
        Vec2 uv = texturePoint(pu, pv);
        Vec2 at = m.apply({nx, ny});
        return SDL_Vertex{{at.x, at.y}, modulate(q.color), {uv.x * iw, uv.y * ih}};
    };
    SDL_Vertex bl = corner(r.getMinX(), r.getMinY(), 0, 1);
    SDL_Vertex br = corner(r.getMaxX(), r.getMinY(), 1, 1);
    SDL_Vertex tl = corner(r.getMinX(), r.getMaxY(), 0, 0);
    SDL_Vertex tr = corner(r.getMaxX(), r.getMaxY(), 1, 0);
    command.kind = Command::Geometry;
    command.first = uint32_t(p.vertices.size());
    if (q.textureRotated && software_) {
        // SDL's software renderer turns two triangles that make an upright
        // rectangle into a copy, which cannot show a picture stored turned
        // (it comes out mirrored along its diagonal). Four triangles meeting
        // in the middle never pair up into a rectangle.
        SDL_Vertex mid = corner(r.getMidX(), r.getMidY(), 0.5f, 0.5f);
        command.count = 12;
        p.vertices.insert(p.vertices.end(), {mid, tl, bl, mid, bl, br, mid, br, tr, mid, tr, tl});
    } else {
        command.count = 6;
        p.vertices.insert(p.vertices.end(), {tl, bl, br, tl, br, tr});
    }
    p.commands.push_back(command);
}

void SdlRenderer::drawTriangles(Texture2D* texture, std::span<const Vertex> vertices,
                                const AffineTransform& transform, float globalZ, BlendMode blend) {
    size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) return;
    SDL_Texture* device = nullptr;
    if (texture) {
        device = static_cast<SDL_Texture*>(deviceTexture(texture));
        if (!device) return;
    }
    Pass& p = pass();
    AffineTransform m = p.view.concat(transform);
    if (globalZ != 0) p.sortNeeded = true;
    if (!texture && rasterizes(p)) {
        if (std::optional<PixelBox> box = colorRectangle(vertices.first(count), m)) {
            Command command;
            command.kind = Command::Raster;
            command.globalZ = globalZ;
            command.clip = p.currentClip();
            command.fillBox = *box;
            command.raster.color = vertices[0].color;
            command.raster.blend = blend;
            p.commands.push_back(command);
            return;
        }
    }
    Command command;
    command.kind = Command::Geometry;
    command.globalZ = globalZ;
    command.blend = blend;
    command.clip = p.currentClip();
    command.texture = device;
    command.first = uint32_t(p.vertices.size());
    command.count = uint32_t(count);
    p.vertices.reserve(p.vertices.size() + count);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        Vec2 at = m.apply(v.position);
        p.vertices.push_back({{at.x, at.y}, modulate(v.color), {v.texCoord.x, v.texCoord.y}});
    }
    p.commands.push_back(command);
}

// Clips are axis-aligned pixel boxes, so a rotated rectangle clips to the box around it. Each new
// clip is cut to the current one, which lets a command carry a single index instead of the whole
// stack.
void SdlRenderer::pushClip(const Rect& rect, const AffineTransform& transform) {
    Pass& p = pass();
    Rect box = p.view.concat(transform).applyToRect(rect);
    // Edges are rounded, not sizes, so two clips sharing an edge meet without a gap or an overlap.
    // Halves go up on both sides of zero: -2.5 becomes -2, where lround would give -3.
    int x0 = int(std::floor(box.getMinX() + 0.5f));
    int y0 = int(std::floor(box.getMinY() + 0.5f));
    int x1 = int(std::floor(box.getMaxX() + 0.5f));
    int y1 = int(std::floor(box.getMaxY() + 0.5f));
    if (int outer = p.currentClip(); outer >= 0) {
        const SDL_Rect& o = p.clips[size_t(outer)];
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    // An empty clip must still clip everything; SDL reads a 0 x 0 clip as "none".
    if (x1 <= x0 || y1 <= y0) {
        // This makes a 1 x 1 box at (-2, -2), which lies outside the output.
        x0 = -2;
        y0 = -2;
        x1 = -1;
        y1 = -1;
    }
    p.clips.push_back({x0, y0, x1 - x0, y1 - y0});
    p.clipStack.push_back(int(p.clips.size()) - 1);
}

void SdlRenderer::popClip() {
    Pass& p = pass();
    // Surplus pops are ignored, and the letterbox clip is out of reach.
    if (p.clipStack.size() > p.fixedClips) p.clipStack.pop_back();
}

Texture2D* SdlRenderer::createTargetTexture(int pixelsWide, int pixelsHigh) {
    if (!targetsSupported_ || pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    // In software the rasteriser reads and writes a target's pixels in its
    // own layout.
    const Uint32 format = software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* device =
        SDL_CreateTexture(sdl(renderer_), format, SDL_TEXTUREACCESS_TARGET, pixelsWide, pixelsHigh);
    if (!device) return nullptr;
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(device, SDL_ScaleModeLinear);
    SDL_Texture* previous = SDL_GetRenderTarget(sdl(renderer_));
    SDL_SetRenderTarget(sdl(renderer_), device);
    SDL_SetRenderDrawColor(sdl(renderer_), 0, 0, 0, 0);
    SDL_RenderClear(sdl(renderer_));
    SDL_SetRenderTarget(sdl(renderer_), previous);
    Texture2D* texture = Texture2D::create(pixelsWide, pixelsHigh);
    texture->markRenderTarget();
    texture->setBackendHandle(this, device, texture->getImageVersion());
    uploaded_.insert(texture);
    return texture;
}

bool SdlRenderer::beginTarget(Texture2D* target, const Rect& area, Color4B clear) {
    if (!target || !target->isRenderTarget() || target->getHandleOwner() != this ||
        !target->getBackendHandle()) {
        return false;
    }
    // Grid effects and cross-fades open a pass every frame: reuse the vectors.
    std::unique_ptr<Pass> p;
    if (sparePasses_.empty()) {
        p = std::make_unique<Pass>();
    } else {
        p = std::move(sparePasses_.back());
        sparePasses_.pop_back();
        p->reset();
    }
    p->target = static_cast<SDL_Texture*>(target->getBackendHandle());
    p->targetTexture = target;
    p->pixelsWide = float(target->getPixelsWide());
    p->pixelsHigh = float(target->getPixelsHigh());
    p->view = viewFor(area, Rect(0, 0, p->pixelsWide, p->pixelsHigh));
    p->clear = clear;
    passes_.push_back(std::move(p));
    return true;
}

void SdlRenderer::endTarget(bool readBack) {
    if (passes_.empty()) return;
    std::unique_ptr<Pass> p = std::move(passes_.back());
    passes_.pop_back();
    Stats ignored;
    flush(*p, ignored);
    if (readBack) {
        Image image(p->targetTexture->getPixelsWide(), p->targetTexture->getPixelsHigh());
        SDL_SetRenderTarget(sdl(renderer_), p->target);
        // Reading pixels back copies them from the device to memory, so it is done only on
        // request. If it fails, the texture keeps its previous image.
        if (SDL_RenderReadPixels(sdl(renderer_), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                 image.width * 4) == 0) {
            p->targetTexture->setImage(std::move(image));
            // The device already holds these pixels, so the handle is recorded against the version
            // of the image just read.
            p->targetTexture->setBackendHandle(this, p->target, p->targetTexture->getImageVersion());
        }
    }
    SDL_SetRenderTarget(sdl(renderer_), passes_.empty() ? nullptr : passes_.back()->target);
    // The pass keeps its old contents here; beginTarget() resets it when it is taken again.
    sparePasses_.push_back(std::move(p));
}

void SdlRenderer::flush(Pass& p, Stats& stats) {
    SDL_Renderer* r = sdl(renderer_);
    if (p.sortNeeded) {
        std::stable_sort(p.commands.begin(), p.commands.end(),
                         [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    }
    stats.commands = unsigned(p.commands.size());
    size_t i = 0;
    // A scene whose first layer is an opaque colour over the whole target
    // (a LayerColor background) gets that colour as the clear instead: on a
    // driver that fills in software, the layer drawn over the clear doubled
    // the cost of a still frame.
    SDL_Color clear{p.clear.r, p.clear.g, p.clear.b, p.clear.a};
    if (!p.commands.empty() && p.commands[0].kind == Command::Geometry && !p.commands[0].texture &&
        p.commands[0].blend == BlendMode::Alpha) {
        const Command& c = p.commands[0];
        if (std::optional<SDL_Color> cover = opaqueCover(std::span(p.vertices).subspan(c.first, c.count),
                                                         c.clip, p.pixelsWide, p.pixelsHigh)) {
            clear = *cover;
            i = 1;
        }
    }
    SDL_SetRenderTarget(r, p.target);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    int clip = -1;
    std::vector<SDL_Vertex>& scratch = p.scratch;
    while (i < p.commands.size()) {
        const Command& c = p.commands[i];
        if (c.kind == Command::Raster) {
            // Our own pixels: SDL's clip does not apply, each quad carries its own.
            size_t end = i + 1;
            while (end < p.commands.size() && p.commands[end].kind == Command::Raster) ++end;
            drawRasterRun(i, end, p);
            stats.rasterQuads += unsigned(end - i);
            i = end;
            continue;
        }
        if (c.clip != clip) {
            clip = c.clip;
            SDL_RenderSetClipRect(r, clip < 0 ? nullptr : &p.clips[size_t(clip)]);
        }
        if (c.kind == Command::Copy) {
            SDL_SetTextureBlendMode(c.texture, sdlBlend(c.blend));
            SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(c.texture, c.mod.a);
            if (c.flip == SDL_FLIP_NONE && std::fabs(c.angle) < 1e-4) {
                SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
            } else {
                SDL_FPoint centre{c.dst.w / 2, c.dst.h / 2};
                SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, &centre, c.flip);
            }
            ++stats.copyCalls;
            ++i;
            continue;
        }
        // A run of geometry with the same texture, blending and clip is one call.
        size_t end = i + 1;
        bool contiguous = true;
        uint32_t next = c.first + c.count;
        while (end < p.commands.size()) {
            const Command& d = p.commands[end];
            if (d.kind != Command::Geometry || d.texture != c.texture || d.blend != c.blend ||
                d.clip != c.clip)
                break;
            if (d.first != next) contiguous = false;
            next = d.first + d.count;
            ++end;
        }
        const SDL_Vertex* vertices = nullptr;
        int count = 0;
        if (contiguous) {
            vertices = p.vertices.data() + c.first;
            count = int(next - c.first);
        } else {
            scratch.clear();
            for (size_t k = i; k < end; ++k) {
                const Command& d = p.commands[k];
                scratch.insert(scratch.end(), p.vertices.begin() + d.first,
                               p.vertices.begin() + d.first + d.count);
            }
            vertices = scratch.data();
            count = int(scratch.size());
        }
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, sdlBlend(c.blend));
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(r, sdlBlend(c.blend));
        }
        SDL_RenderGeometry(r, c.texture, vertices, count, nullptr, 0);
        ++stats.geometryCalls;
        i = end;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

bool SdlRenderer::rasterizes(const Pass& pass) const {
    if (!software_ || !rasterizerEnabled_) return false;
    // A target's pixels are read back and written again around a run.
    return pass.target != nullptr || screenSurface_ != nullptr;
}

void* SdlRenderer::findScreenSurface() const {
    SDL_Surface* surface = static_cast<SDL_Surface*>(surface_);
    // The software renderer draws into the window's surface and shows it with
    // SDL's surface update; after a resize SDL makes a new one, so it is
    // asked for each frame.
    if (!surface && window_ && software_) surface = SDL_GetWindowSurface(static_cast<SDL_Window*>(window_));
    if (!surface) return nullptr;
    // The rasteriser writes 32-bit pixels with red, green, blue in that order.
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888 ? surface : nullptr;
}

void SdlRenderer::drawRasterRun(size_t first, size_t end, const Pass& pass) {
    SDL_Renderer* r = sdl(renderer_);
    // What SDL has queued so far must land first.
    SDL_RenderFlush(r);
    ArgbPixels target;
    SDL_Surface* surface = nullptr;
    if (pass.target) {
        // SDL keeps a target's pixels to itself: take a copy, draw into it and
        // give it back (targets of a software renderer are made ARGB8888).
        int w = int(pass.pixelsWide);
        int h = int(pass.pixelsHigh);
        targetPixels_.resize(size_t(w) * size_t(h));
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, targetPixels_.data(), w * 4) != 0)
            return;
        target = {targetPixels_.data(), w, h, w};
    } else {
        surface = static_cast<SDL_Surface*>(screenSurface_);
        if (!surface) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        target = {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    }
    rasterRun_.clear();
    double work = 0;
    float top = float(target.height);
    float bottom = 0;
    for (size_t i = first; i < end; ++i) {
        const Command& command = pass.commands[i];
        RasterQuad quad = command.raster;
        if (!command.source) {
            const PixelBox& box = command.fillBox;
            // A fill costs a fraction of a sampled pixel.
            work += 0.25 * double(box.x1 - box.x0) * double(box.y1 - box.y0);
            rasterRun_.push_back({quad, std::max(box.y0, 0), std::min(box.y1, target.height)});
            top = std::min(top, float(std::max(box.y0, 0)));
            bottom = std::max(bottom, float(std::min(box.y1, target.height)));
            continue;
        }
        quad.image = command.source->getImage();
        quad.coverage = &coverageOf(command.source);
        work += rasterWork(quad);
        // The rows it may touch, a pixel's margin each side, cut to the target.
        float quadTop = float(target.height);
        float quadBottom = 0;
        for (Vec2 corner : {quad.origin, quad.origin + quad.sideS, quad.origin + quad.sideT,
                            quad.origin + quad.sideS + quad.sideT}) {
            quadTop = std::min(quadTop, corner.y - 1);
            quadBottom = std::max(quadBottom, corner.y + 1);
        }
        quadTop = std::max(quadTop, 0.0f);
        quadBottom = std::min(quadBottom, float(target.height));
        rasterRun_.push_back({quad, int(std::floor(quadTop)), int(std::ceil(quadBottom))});
        top = std::min(top, quadTop);
        bottom = std::max(bottom, quadBottom);
    }
    // The rows the run can touch, so that bands split its own work.
    const int rowFrom = int(std::floor(top));
    const int rowTo = std::max(rowFrom, int(std::ceil(bottom)));
    // Each quad is cut to its own clip and then to a band of rows; every band
    // draws the quads in order, so each pixel sees the same blends as drawn
    // one quad at a time.
    const auto drawRows = [&](int bandTop, int bandBottom) {
        for (size_t i = first; i < end; ++i) {
            PixelBox box{0, bandTop, target.width, bandBottom};
            if (int clip = pass.commands[i].clip; clip >= 0) {
                const SDL_Rect& c = pass.clips[size_t(clip)];
                box = {std::max(c.x, 0), std::max(c.y, bandTop), c.x + c.w, std::min(c.y + c.h, bandBottom)};
            }
            // A band's quads are mostly elsewhere: skip them before any setup.
            const RasterRows& quad = rasterRun_[i - first];
            if (quad.bottom <= box.y0 || quad.top >= box.y1) continue;
            if (const Command& command = pass.commands[i]; !command.source) {
                const PixelBox& fill = command.fillBox;
                fillColorBox(target,
                             {std::max(fill.x0, box.x0), std::max(fill.y0, box.y0), std::min(fill.x1, box.x1),
                              std::min(fill.y1, box.y1)},
                             quad.quad.color, quad.quad.blend);
            } else {
                rasterizeQuad(target, box, quad.quad);
            }
        }
    };
    // Below this the threads' wake-up costs more than they save: a mob
    // facing the other way (one texel a pixel) is drawn faster by this
    // thread alone.
    constexpr double kShareFromWork = 16000;
    constexpr int kBandsPerThread = 4;
    if (work >= kShareFromWork && !workers_) {
        const unsigned cores = std::thread::hardware_concurrency();
        workers_ = std::make_unique<BandWorkers>(int(std::clamp(cores, 1u, 4u)) - 1);
    }
    if (work < kShareFromWork || workers_->threadCount() == 0) {
        drawRows(rowFrom, rowTo);
    } else {
        const int bands = (workers_->threadCount() + 1) * kBandsPerThread;
        const int rows = rowTo - rowFrom;
        workers_->run(bands, [&](int band) {
            drawRows(rowFrom + rows * band / bands, rowFrom + rows * (band + 1) / bands);
        });
    }
    if (pass.target) {
        SDL_UpdateTexture(pass.target, nullptr, targetPixels_.data(), target.pitch * 4);
    } else if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
}

const CoverageMask& SdlRenderer::coverageOf(Texture2D* texture) {
    auto [entry, added] = coverage_.try_emplace(texture);
    Coverage& coverage = entry->second;
    // The mask is derived from the pixels, so it is rebuilt only when the image version changes. A
    // texture without an image gets an empty mask.
    if (added || coverage.imageVersion != texture->getImageVersion()) {
        const Image* image = texture->getImage();
        coverage.mask = image ? CoverageMask(*image) : CoverageMask();
        coverage.imageVersion = texture->getImageVersion();
    }
    return coverage.mask;
}

// Reads the screen, even while a target is selected, and restores that target afterwards. Commands
// still waiting in an open pass are not in the result. An output without extent or a failed read
// gives an empty image.
Image SdlRenderer::readPixels() const {
    SDL_Renderer* r = sdl(renderer_);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, nullptr);
    Size pixels = getOutputPixelSize();
    Image image(int(pixels.width), int(pixels.height));
    if (image.empty() ||
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
        image = Image();
    }
    SDL_SetRenderTarget(r, previous);
    return image;
}

}  // namespace engine
