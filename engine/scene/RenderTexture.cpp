#include "engine/scene/RenderTexture.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Autoreleased.h"
#include "engine/core/Background.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

std::mutex savesMutex;
std::condition_variable savesDone;
int savesRunning = 0;

DrawState parentStateOf(Node* node) {
    DrawState state;
    if (Node* parent = node->getParent()) state.transform = parent->getNodeToWorldTransform();
    return state;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return autoreleasedIfInit(new RenderTexture(),
                              [&](RenderTexture& texture) { return texture.initWithSize(width, height); });
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width < 1 || height < 1 || !init()) return false;
    width_ = width;
    height_ = height;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Size(float(width), float(height)));
    Renderer* renderer = director().getRenderer();
    Texture2D* target = renderer ? renderer->createTargetTexture(width, height) : nullptr;
    // Without a device target the picture lives in memory only.
    texture_ = target ? target : Texture2D::createWithImage(Image(width, height));
    return texture_ != nullptr;
}

void RenderTexture::begin() {
    beginWithClear({0, 0, 0, 0});
}

void RenderTexture::beginWithClear(const Color4B& clear) {
    if (open_) end();
    open_ = true;
    clear_ = clear;
    Renderer* renderer = director().getRenderer();
    if (renderer && texture_->isRenderTarget() &&
        renderer->beginTarget(texture_.get(), Rect(0, 0, float(width_), float(height_)), clear)) {
        drawing_ = renderer;
    }
}

void RenderTexture::drawNode(Node* node) {
    if (!open_ || !drawing_ || !node) return;
    node->visit(*drawing_, parentStateOf(node));
}

void RenderTexture::end() {
    if (!open_) return;
    open_ = false;
    if (drawing_) {
        drawing_->endTarget(true);
        drawing_ = nullptr;
    } else if (!texture_->isRenderTarget()) {
        texture_->setImage(Image(width_, height_, clear_));
    }
}

Sprite* RenderTexture::createSpriteOfRegion(const Rect& region) const {
    float x0 = std::max(0.0f, region.getMinX());
    float y0 = std::max(0.0f, region.getMinY());
    float x1 = std::min(float(width_), region.getMaxX());
    float y1 = std::min(float(height_), region.getMaxY());
    if (x1 <= x0 || y1 <= y0) return nullptr;
    // Picture rows run down from the top; design y runs up from the bottom.
    return Sprite::createWithTexture(texture_.get(), Rect(x0, float(height_) - y1, x1 - x0, y1 - y0));
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format, SaveCallback callback) {
    const Image* image = texture_->getImage();
    if (fileName.empty() || !image || image->empty()) return false;
    std::string path =
        fileName.front() == '/' ? fileName : FileUtils::getInstance().getWritablePath() + fileName;
    if (background::isInline()) {
        // Written now, reported in a later frame as the thread's result is.
        const bool ok =
            format == Format::JPEG ? image_codec::saveJpeg(*image, path) : image_codec::savePng(*image, path);
        MainThreadQueue::getInstance().post(
            [self = RefPtr<RenderTexture>(this), path, ok, callback = std::move(callback)]() {
                if (callback) callback(self.get(), path, ok);
            });
        return true;
    }
    // Reference counts are not thread-safe: the worker holds a plain pointer
    // and the reference taken here is given back on the main thread.
    retain();
    RenderTexture* self = this;
    {
        std::lock_guard lock(savesMutex);
        ++savesRunning;
    }
    // The worker gets its own copy of the pixels; the node stays on this thread.
    // The callback may hold counted references, so it travels in a box that
    // is handed on whole: the worker never destroys anything it captured.
    auto box = std::make_unique<SaveCallback>(std::move(callback));
    std::thread([pixels = *image, path, format, self, box = std::move(box)]() mutable {
        bool ok =
            format == Format::JPEG ? image_codec::saveJpeg(pixels, path) : image_codec::savePng(pixels, path);
        MainThreadQueue::getInstance().post(
            [self, path, ok, box = std::shared_ptr<SaveCallback>(std::move(box))]() {
                if (*box) (*box)(self, path, ok);
                self->release();
            });
        std::lock_guard lock(savesMutex);
        --savesRunning;
        savesDone.notify_all();
    }).detach();
    return true;
}

void RenderTexture::waitForPendingSaves() {
    std::unique_lock lock(savesMutex);
    savesDone.wait(lock, [] { return savesRunning == 0; });
}

void RenderTexture::draw(Renderer& renderer, const DrawState& state) {
    if (state.opacity == 0) return;
    TexturedQuad quad;
    quad.texture = texture_.get();
    quad.textureRect = Rect(0, 0, float(width_), float(height_));
    quad.quad = Rect(Vec2::ZERO, getContentSize());
    quad.color = drawColor(state);
    renderer.drawQuad(quad, state.transform, state.globalZOrder);
}

}  // namespace engine
