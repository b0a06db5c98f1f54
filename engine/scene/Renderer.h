#pragma once
// Renderer: what the scene graph draws into. The backend implements it over
// the window's renderer or an off-screen surface; nodes call it from draw().
//
// Frames are bracketed by beginFrame() and endFrame(); the Director passes
// the design size and its view policy to beginFrame(), and where the design
// area lands in the output follows from them and the output's size
// (DesignViewport: the design width spans the output, or, letterboxed, the
// whole design area is centred between bars when the output is wider or
// taller than the design's shape). Between them nodes
// submit textured quads and triangle lists in node space together with their
// world transform; the renderer maps design points (origin bottom left, y up)
// to its output pixels. Commands are queued, sorted by global z-order (stable,
// so equal z keeps the submission order) and sent to the device at
// endFrame() by the fastest path it offers.
//
// Render targets: beginTarget() opens a nested pass that draws into a target
// texture (made by createTargetTexture); endTarget() flushes that pass into
// the texture. Passes nest, and may be opened outside a frame (capturing a
// layer for a share picture from game logic).
//
// A Renderer is used from the main thread only. Textures it uploads keep a
// handle to it; destroying the renderer detaches them (they keep their pixels
// and are uploaded again by the next renderer that draws them).
#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/input/DesignViewport.h"

namespace engine {

class Texture2D;

// A vertex in node space; texCoord is normalised (0..1, v down the image).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

enum class BlendMode : uint8_t {
    Alpha,     // straight alpha over what is there
    Additive,  // source times its alpha added (glows, sparks)
};

// One picture region drawn as a rectangle in node space.
struct TexturedQuad {
    Texture2D* texture = nullptr;  // not owned; must outlive the frame
    Rect textureRect;              // in texture pixels, origin top left
    bool textureRotated = false;   // stored turned 90 degrees clockwise (sprite sheets)
    Rect quad;                     // where it lands, in node space (y up)
    bool flipX = false;            // mirrored inside `quad`
    bool flipY = false;
    Color4B color{255, 255, 255, 255};
    BlendMode blend = BlendMode::Alpha;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // designSize: the design resolution (positive both ways).
    virtual void beginFrame(Size designSize, ViewPolicy policy) = 0;
    virtual void endFrame() = 0;

    // Queues one picture region. A null texture or an empty rect draws nothing.
    virtual void drawQuad(const TexturedQuad& quad, const AffineTransform& transform, float globalZ) = 0;
    // Queues a triangle list (three vertices each; a trailing partial triangle
    // is ignored). A null texture fills with the vertex colours.
    virtual void drawTriangles(Texture2D* texture, std::span<const Vertex> vertices,
                               const AffineTransform& transform, float globalZ,
                               BlendMode blend = BlendMode::Alpha) = 0;

    // Clipping: what is queued until the matching popClip() shows only inside
    // `rect` (node space) mapped to the output, intersected with the clip
    // already in force. A rotated rect clips to its bounding box.
    virtual void pushClip(const Rect& rect, const AffineTransform& transform) = 0;
    virtual void popClip() = 0;

    // A texture this renderer can draw into, of the given pixel size, cleared
    // to transparent; null when the device has no render targets or the size
    // is not positive. Autoreleased.
    [[nodiscard]] virtual Texture2D* createTargetTexture(int pixelsWide, int pixelsHigh) = 0;
    // Opens a pass into `target`: design area `area` (origin bottom left)
    // fills the texture, which is first cleared to `clear`. Returns false, and
    // opens nothing, when target is not one of this renderer's targets.
    virtual bool beginTarget(Texture2D* target, const Rect& area, Color4B clear) = 0;
    // Draws the pass into its target and returns to the previous one. With
    // readBack the pixels are copied into the texture's image (for saving or
    // for another renderer). Does nothing without an open pass.
    virtual void endTarget(bool readBack) = 0;

    // The size of the output in pixels, and the design points it shows (from
    // the last beginFrame(); zero before the first).
    [[nodiscard]] virtual Size getOutputPixelSize() const = 0;
    [[nodiscard]] virtual Size getOutputDesignSize() const = 0;
    // Output pixels per design point (0 for an empty output): the density a
    // picture drawn off-screen needs to stay sharp on this output.
    [[nodiscard]] float getOutputScale() const {
        Size pixels = getOutputPixelSize();
        Size design = getOutputDesignSize();
        if (design.width <= 0 || design.height <= 0) return 0;
        return std::min(pixels.width / design.width, pixels.height / design.height);
    }
};

}  // namespace engine
