#include "platform/desktop/DesktopPhotoSharePlugin.h"

#include "engine/core/MainThreadQueue.h"
#include "platform/PhotoShareListener.h"
#include "platform/desktop/ShareFolder.h"

namespace {

// Results go through the queue so the listener never runs inside the call that
// caused it, as with the real service; the listener is looked up when the
// result is delivered, so one that left meanwhile is not called.
void deliver(std::function<void(PhotoShareListener&)> report) {
    engine::MainThreadQueue::getInstance().post([report = std::move(report)] {
        if (PhotoShareListener* listener = PhotoSharePlugin::getInstance().getListener()) report(*listener);
    });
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
        deliver(
            [](PhotoShareListener& listener) { listener.onSharedFailed("the share could not be saved"); });
    }
}

bool DesktopPhotoSharePlugin::writeShare(const PhotoShareRequest& request) {
    const std::string name = ShareFolder::write(
        "share", ++sharesThisRun_,
        "title: " + request.title + "\ntext: " + request.text + "\nlink: " + request.link + "\n",
        request.imagePath);
    if (name.empty()) return false;
    lastShareName_ = name;
    return true;
}
