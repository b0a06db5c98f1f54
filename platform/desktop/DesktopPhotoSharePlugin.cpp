#include "platform/desktop/DesktopPhotoSharePlugin.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "platform/PhotoShareListener.h"

namespace {

// Results go through the queue so the listener never runs inside the call that
// caused it, as with the real service; the listener is looked up when the
// result is delivered, so one that left meanwhile is not called.
void deliver(std::function<void(PhotoShareListener&)> report) {
    engine::MainThreadQueue::getInstance().post([report = std::move(report)] {
        if (PhotoShareListener* listener = PhotoSharePlugin::getInstance().getListener()) report(*listener);
    });
}

std::string extensionOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

}  // namespace

void DesktopPhotoSharePlugin::init() {}

void DesktopPhotoSharePlugin::requestPublishPermission(const std::string& permission) {
    deliver([permission](PhotoShareListener& listener) { listener.onPermission(true, permission); });
}

void DesktopPhotoSharePlugin::dialog(const PhotoShareRequest& request) {
    if (writeShare(request)) {
        deliver([](PhotoShareListener& listener) { listener.onSharedSuccess("saved"); });
    } else {
        deliver([](PhotoShareListener& listener) { listener.onSharedFailed("the share could not be saved"); });
    }
}

bool DesktopPhotoSharePlugin::writeShare(const PhotoShareRequest& request) {
    auto& files = engine::FileUtils::getInstance();
    if (files.getWritablePath().empty() || !files.createDirectory(kSharesFolder)) return false;
    const std::vector<std::uint8_t> picture = files.getDataFromFile(request.imagePath);
    if (picture.empty()) return false;

    const engine::CalendarDate now = engine::Clock::localDate();
    char name[64];
    std::snprintf(name, sizeof name, "share_%04d%02d%02d_%02d%02d%02d_%d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, ++sharesThisRun_);
    const std::string base = std::string(kSharesFolder) + name;
    const std::string text = "title: " + request.title + "\ntext: " + request.text + "\nlink: " + request.link +
                             "\npicture: " + name + extensionOf(request.imagePath) + "\n";
    if (!files.writeStringToFile(std::string(picture.begin(), picture.end()), base + extensionOf(request.imagePath)) ||
        !files.writeStringToFile(text, base + ".txt")) {
        return false;
    }
    lastShareName_ = name;
    return true;
}
