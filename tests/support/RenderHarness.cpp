/*
 * Connects an off-screen renderer to the Director, so that scenes are drawn into memory and tests
 * can check single pixels. Drawing and reading are separate steps: pixelAt and savePng work on the
 * image kept by the last readBack, not on the renderer's present content. The picture writers put
 * files in the folder FileUtils holds as writable, so a Harness has to be set up first.
 */
#include "tests/support/RenderHarness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace testing_support {

RenderHarness::RenderHarness(Harness& harness, int pixelsWide, int pixelsHigh) : harness_(harness) {
    renderer_ = engine::SdlRenderer::createOffscreen(pixelsWide, pixelsHigh);
    if (!renderer_) throw std::runtime_error("no off-screen renderer");
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize({float(pixelsWide), float(pixelsHigh)});
    director->setRenderer(renderer_.get());
}

RenderHarness::~RenderHarness() {
    // The Director may already be gone or have been given another renderer, so only this object's
    // own is detached. This must happen here, since renderer_ is freed right after this body and
    // the Director would keep a pointer to it.
    if (engine::Director* director = engine::Director::peekInstance();
        director && director->getRenderer() == renderer_.get()) {
        director->setRenderer(nullptr);
    }
    // Cached pictures point into this test's temporary folder.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
}

void RenderHarness::draw() {
    engine::Director::getInstance()->drawScene();
    readBack();
}

void RenderHarness::readBack() {
    image_ = renderer_->readPixels();
}

engine::Color4B RenderHarness::pixelAt(engine::Vec2 designPoint) const {
    // The viewport is the Director's current one, so a change of frame or view after the read-back
    // would map points onto an image drawn under the old one.
    const engine::Vec2 pixel = engine::Director::getInstance()->getViewport().toOutput(designPoint);
    // Rounds down rather than towards zero: -0.5 becomes -1 and is rejected below, where a plain
    // cast would give 0 and read the edge pixel.
    int x = int(std::floor(pixel.x));
    int y = int(std::floor(pixel.y));
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {0, 0, 0, 0};
    return image_.at(x, y);
}

bool RenderHarness::savePng(const std::string& path) const {
    return engine::image_codec::savePng(image_, path);
}

std::string RenderHarness::writePicture(const std::string& name, int w, int h,
                                        engine::Color4B (*paint)(int x, int y)) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.set(x, y, paint(x, y));
    }
    auto& files = engine::FileUtils::getInstance();
    std::string path = files.getWritablePath() + name;
    // A failed write throws, so the test stops here and not later on a missing picture.
    if (!engine::image_codec::savePng(image, path)) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string RenderHarness::writeSolidPicture(const std::string& name, int w, int h, engine::Color4B color) {
    engine::Image image(w, h, color);
    std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    if (!engine::image_codec::savePng(image, path)) throw std::runtime_error("cannot write " + path);
    return path;
}

void RenderHarness::addSystemFontPaths() {
    auto& files = engine::FileUtils::getInstance();
    files.addSearchPath("/usr/share/fonts/opentype/ipaexfont-gothic/");
    files.addSearchPath("/usr/share/fonts/truetype/motoya-l-maruberi/");
}

bool colorNear(engine::Color4B a, engine::Color4B b, int tolerance) {
    // The limit is inclusive and holds for each channel by itself, alpha too: with a tolerance of
    // 8, 247 matches 255 and 246 does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string describe(engine::Color4B c) {
    // Formatted in place: GCC 12 at -O3 warns falsely (-Wrestrict) about a
    // chain of string + string that starts with a literal.
    char text[24];
    // With channels up to 255 the longest text, "(255,255,255,255)", takes 17 characters and a
    // terminator, which fits the buffer.
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

}  // namespace testing_support
