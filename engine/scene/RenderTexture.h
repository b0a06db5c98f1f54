#pragma once
// RenderTexture: an off-screen picture that nodes are drawn into, e.g. the
// screen captured for a share picture.
//
// It is `width` x `height` design points (one pixel per point) showing the
// design area (0, 0, width, height): a node drawn into it lands where it
// would land on the screen. begin() clears it, drawNode() draws nodes, end()
// finishes the picture and copies the pixels back into memory, so it can be
// saved and cut into sprites. Drawing needs the Director's renderer; without
// one (logic tests) the picture stays cleared but every call still works.
// The pixels are stored upright: rows from the top, as in an image file.
//
// As a node it shows its picture over its content size (anchor middle).
// Saving encodes and writes on a worker thread; the completion runs on the
// main thread (through the main-thread queue) and the render texture is kept
// alive until then. Created autoreleased.
#include <atomic>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class RenderTexture : public Node {
public:
    enum class Format { JPEG, PNG };
    // (this, full path, success). On failure the path is the one tried.
    using SaveCallback = std::function<void(RenderTexture*, const std::string&, bool)>;

    // Null for a size below 1 x 1.
    static RenderTexture* create(int width, int height);

    // Starts a picture, cleared to transparent black or to `clear`.
    void begin();
    void beginWithClear(const Color4B& clear);
    // Draws the node (and its subtree) as it is placed in its tree. Does
    // nothing outside begin()/end() or for a null node.
    void drawNode(Node* node);
    // Finishes the picture.
    void end();

    [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
    [[nodiscard]] int getPixelsWide() const { return width_; }
    [[nodiscard]] int getPixelsHigh() const { return height_; }

    // An upright sprite showing the design-space rectangle `region` (origin
    // bottom left) of the picture, clipped to it; null when nothing is left.
    [[nodiscard]] Sprite* createSpriteOfRegion(const Rect& region) const;

    // Saves the picture to `fileName` (absolute, or relative to the
    // writable folder); JPEG drops the alpha channel. Returns false at once,
    // without calling back, when there is no picture or the name is empty.
    // The file is written on a thread of its own, or with the workers inline
    // (engine/core/Background.h) before this returns; either way the
    // callback runs on the main thread in a later frame.
    bool saveToFile(const std::string& fileName, Format format, SaveCallback callback = nullptr);
    // Blocks until every save started so far has delivered its completion
    // to the main-thread queue (shutdown and tests).
    static void waitForPendingSaves();

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

private:
    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture2D> texture_;
    Renderer* drawing_ = nullptr;  // between begin and end
    bool open_ = false;
    Color4B clear_;
};

}  // namespace engine
