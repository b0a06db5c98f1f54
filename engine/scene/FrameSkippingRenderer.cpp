/*
 * Records the draw calls of a frame and replays them on the device in endFrame(), unless the frame
 * equals the one last shown. Two frames take turns: frame_ is being recorded and shown_ is what
 * the device drew last. Passes into target textures are not recorded but go to the device at once,
 * and they force the next visible frame to be drawn.
 */
#include "engine/scene/FrameSkippingRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/media/Texture2D.h"

namespace engine {

bool FrameSkippingRenderer::Command::operator==(const Command& other) const {
    const TexturedQuad& a = quad;
    const TexturedQuad& b = other.quad;
    // The texture's address is not enough: a new texture may lie at the address of a dead one, and
    // setImage() changes pixels behind the same address. The serial tells the first case and the
    // version the second. Fields that a kind does not set keep their defaults and so compare
    // equal.
    return kind == other.kind && a.texture == b.texture && a.textureRect == b.textureRect &&
           a.textureRotated == b.textureRotated && a.quad == b.quad && a.flipX == b.flipX &&
           a.flipY == b.flipY && a.color == b.color && a.blend == b.blend &&
           textureSerial == other.textureSerial && textureVersion == other.textureVersion &&
           transform == other.transform && globalZ == other.globalZ && clip == other.clip &&
           firstVertex == other.firstVertex && vertexCount == other.vertexCount;
}

bool FrameSkippingRenderer::Frame::operator==(const Frame& other) const {
    const auto sameVertex = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.color == b.color && a.texCoord == b.texCoord;
    };
    // The vertices come last, so they are walked only when all else matches. Given both ends of
    // both ranges, std::equal also finds frames of different length unequal.
    return designSize == other.designSize && policy == other.policy && outputPixels == other.outputPixels &&
           commands == other.commands &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(),
                      sameVertex);
}

void FrameSkippingRenderer::setHidden(bool hidden) {
    // Only the change from hidden to shown forces a draw. Showing a renderer that is already shown
    // leaves skipping as it was.
    if (hidden_ && !hidden) invalid_ = true;
    hidden_ = hidden;
}

void FrameSkippingRenderer::beginFrame(Size designSize, ViewPolicy policy) {
    inFrame_ = true;
    frame_.designSize = designSize;
    frame_.policy = policy;
    // After a swap frame_ still holds an older frame; clearing empties it but keeps the vectors'
    // storage for reuse.
    frame_.commands.clear();
    frame_.vertices.clear();
}

void FrameSkippingRenderer::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    // Part of the comparison, so a change of output size alone has the same scene drawn again.
    frame_.outputPixels = device_.getOutputPixelSize();
    // Returns with shown_, invalid_ and targetDrawn_ untouched, so a target pass made while hidden
    // still forces a draw later.
    if (hidden_) {
        ++framesSkipped_;
        return;
    }
    // Drawing into a target changes its pixels without a new serial or version, so the comparison
    // alone would miss it; targetDrawn_ covers that.
    if (!invalid_ && !targetDrawn_ && frame_ == shown_) {
        ++framesSkipped_;
        return;
    }
    drawOnDevice(frame_);
    // Swapped rather than copied: the frame just drawn becomes the one to compare with, and the
    // older one's storage serves the next recording.
    std::swap(frame_, shown_);
    invalid_ = false;
    targetDrawn_ = false;
    ++framesDrawn_;
}

void FrameSkippingRenderer::drawOnDevice(const Frame& frame) {
    device_.beginFrame(frame.designSize, frame.policy);
    // Replayed in the order recorded, since a clip applies to the draws between its push and its
    // pop.
    for (const Command& command : frame.commands) {
        switch (command.kind) {
            case Kind::Quad:
                device_.drawQuad(command.quad, command.transform, command.globalZ);
                break;
            case Kind::Triangles:
                device_.drawTriangles(
                    command.quad.texture,
                    std::span<const Vertex>(frame.vertices).subspan(command.firstVertex, command.vertexCount),
                    command.transform, command.globalZ, command.quad.blend);
                break;
            case Kind::PushClip:
                device_.pushClip(command.clip, command.transform);
                break;
            case Kind::PopClip:
                device_.popClip();
                break;
        }
    }
    device_.endFrame();
}

// Notes the texture's serial and version as they are at the time of the call. Clips pass null and
// keep the defaults.
void FrameSkippingRenderer::record(Command command, Texture2D* texture) {
    if (texture) {
        command.textureSerial = texture->getSerial();
        command.textureVersion = texture->getImageVersion();
    }
    frame_.commands.push_back(command);
}

void FrameSkippingRenderer::drawQuad(const TexturedQuad& quad, const AffineTransform& transform,
                                     float globalZ) {
    if (passesThrough()) return device_.drawQuad(quad, transform, globalZ);
    Command command;
    command.kind = Kind::Quad;
    command.quad = quad;
    command.transform = transform;
    command.globalZ = globalZ;
    record(command, quad.texture);
}

void FrameSkippingRenderer::drawTriangles(Texture2D* texture, std::span<const Vertex> vertices,
                                          const AffineTransform& transform, float globalZ, BlendMode blend) {
    if (passesThrough()) return device_.drawTriangles(texture, vertices, transform, globalZ, blend);
    Command command;
    command.kind = Kind::Triangles;
    command.quad.texture = texture;
    command.quad.blend = blend;
    command.transform = transform;
    command.globalZ = globalZ;
    // All triangles of a frame share one vertex list, and each command keeps its place in it.
    // After a first call with 6 vertices, a second with 3 gets firstVertex 6 and vertexCount 3,
    // and the replay reads elements 6 to 8. An index stays right when the list grows and moves,
    // where a pointer would not.
    command.firstVertex = uint32_t(frame_.vertices.size());
    command.vertexCount = uint32_t(vertices.size());
    // Copied, because the caller's span need not last until endFrame() replays it.
    frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
    record(command, texture);
}

void FrameSkippingRenderer::pushClip(const Rect& rect, const AffineTransform& transform) {
    if (passesThrough()) return device_.pushClip(rect, transform);
    Command command;
    command.kind = Kind::PushClip;
    // Recorded like a draw, so a frame in which only a clip moved counts as changed.
    command.clip = rect;
    command.transform = transform;
    record(command, nullptr);
}

void FrameSkippingRenderer::popClip() {
    if (passesThrough()) return device_.popClip();
    Command command;
    command.kind = Kind::PopClip;
    record(command, nullptr);
}

Texture2D* FrameSkippingRenderer::createTargetTexture(int pixelsWide, int pixelsHigh) {
    return device_.createTargetTexture(pixelsWide, pixelsHigh);
}

bool FrameSkippingRenderer::beginTarget(Texture2D* target, const Rect& area, Color4B clear) {
    // A pass the device refuses leaves the depth and the flag alone, so it does not cost a redraw.
    if (!device_.beginTarget(target, area, clear)) return false;
    ++targetDepth_;
    targetDrawn_ = true;
    return true;
}

void FrameSkippingRenderer::endTarget(bool readBack) {
    // The depth stops at zero, so an end without a begin cannot make it negative. The call still
    // reaches the device. targetDrawn_ stays set until endFrame() has drawn.
    if (targetDepth_ > 0) --targetDepth_;
    device_.endTarget(readBack);
}

}  // namespace engine
