#pragma once
// FrameSkippingRenderer: stands between the Director and a window's renderer
// and leaves out every frame that would show exactly what the window already
// shows, so an idle screen costs no drawing.
//
// A frame is held back until endFrame() and compared with the last frame
// that reached the device: every quad, triangle and clip in order, with
// each picture's identity and image version, the design size and view
// policy and the output's pixel size. Only a frame that differs in any of
// them is drawn. Nothing has to report its changes, so none can be missed:
// a node that moved, a label given new text or a new picture all show up
// in what the frame submits. A pass into a render target is not compared:
// it is drawn at once, and the frame that follows it is always drawn (the
// target's pixels may have changed behind an unchanged quad).
//
// invalidate() makes the next frame draw whatever it shows (the window was
// uncovered, resized or shown again, and what it showed may be gone);
// while hidden nothing is drawn, and the first frame after is.
//
// Owned by the run loop, over a device it does not own and that outlives
// it; attach it to the Director in place of the device. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

class FrameSkippingRenderer final : public Renderer {
public:
    explicit FrameSkippingRenderer(Renderer& device) : device_(device) {}

    void invalidate() { invalid_ = true; }
    void setHidden(bool hidden);
    // Frames that reached the device, and frames left out, so far.
    [[nodiscard]] unsigned long framesDrawn() const { return framesDrawn_; }
    [[nodiscard]] unsigned long framesSkipped() const { return framesSkipped_; }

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
    [[nodiscard]] Size getOutputPixelSize() const override { return device_.getOutputPixelSize(); }
    [[nodiscard]] Size getOutputDesignSize() const override { return device_.getOutputDesignSize(); }

private:
    enum class Kind : uint8_t { Quad, Triangles, PushClip, PopClip };
    struct Command {
        Kind kind = Kind::Quad;
        TexturedQuad quad;  // Quad; its texture (and blend) also for Triangles
        std::uint64_t textureSerial = 0;
        unsigned textureVersion = 0;
        AffineTransform transform;
        float globalZ = 0;
        Rect clip;  // PushClip
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        bool operator==(const Command&) const;
    };
    struct Frame {
        Size designSize;
        ViewPolicy policy = ViewPolicy::FixedWidth;
        Size outputPixels;
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        bool operator==(const Frame&) const;
    };
    // True while calls go to the device at once: outside a frame, or inside
    // a target pass.
    [[nodiscard]] bool passesThrough() const { return !inFrame_ || targetDepth_ > 0; }
    void record(Command command, Texture2D* texture);
    void drawOnDevice(const Frame& frame);

    Renderer& device_;
    Frame frame_;  // being recorded
    Frame shown_;  // the last frame drawn on the device
    bool inFrame_ = false;
    int targetDepth_ = 0;
    bool targetDrawn_ = false;
    bool invalid_ = true;
    bool hidden_ = false;
    unsigned long framesDrawn_ = 0;
    unsigned long framesSkipped_ = 0;
};

}  // namespace engine
