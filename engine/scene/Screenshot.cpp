/*
 * Renders the running scene into a texture of the window's design size, reads that texture back as
 * an image and hands it to the PNG writer. A stage that yields nothing ends the attempt with
 * false.
 */
#include "engine/scene/Screenshot.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

namespace engine {

bool saveScreenshot(const std::string& path) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!director->getRenderer() || !scene || path.empty()) return false;
    Size size = director->getWinSize();
    RenderTexture* picture =
        RenderTexture::create(int(std::lround(size.width)), int(std::lround(size.height)));
    if (!picture || !picture->getTexture()->isRenderTarget()) return false;
    // Opaque black goes down first, so places the scene leaves undrawn do not start out
    // transparent.
    picture->beginWithClear({0, 0, 0, 255});
    picture->drawNode(scene);
    picture->end();
    const Image* image = picture->getTexture()->getImage();
    if (!image) return false;
    std::string target = path.front() == '/' ? path : FileUtils::getInstance().getWritablePath() + path;
    return image_codec::savePng(*image, target);
}

bool saveScreenshotInCurrentFolder(const std::string& path) {
    // The error_code overload reports a failed lookup instead of throwing. An absolute path
    // starting with a slash then passes saveScreenshot's test and is not put under the writable
    // folder.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return !error && saveScreenshot(absolute.string());
}

}  // namespace engine
