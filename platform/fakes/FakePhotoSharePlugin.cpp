/*
 * Logs calls as text and plays back results when a test asks, running the listener before the
 * report function returns, or doing nothing when none is set.
 */
#include "platform/fakes/FakePhotoSharePlugin.h"

#include "platform/PhotoShareListener.h"

void FakePhotoSharePlugin::record(const std::string& call) {
    calls.push_back(call);
    if (sharedLog_) sharedLog_->push_back("PhotoSharePlugin." + call);
}

void FakePhotoSharePlugin::requestPublishPermission(const std::string& permission) {
    record("requestPublishPermission(" + permission + ")");
}

void FakePhotoSharePlugin::dialog(const PhotoShareRequest& request) {
    // Kept whole because the log line carries just the share type and picture path.
    requests.push_back(request);
    record("dialog(" + std::to_string(request.shareType) + "," + request.imagePath + ")");
}

void FakePhotoSharePlugin::reportSharedSuccess() {
    if (listener_) listener_->onSharedSuccess("ok");
}

void FakePhotoSharePlugin::reportSharedFailed() {
    if (listener_) listener_->onSharedFailed("failed");
}

void FakePhotoSharePlugin::reportSharedCancel() {
    if (listener_) listener_->onSharedCancel();
}

// Leaves `loggedIn` alone, so isLoggedIn follows the report only if the test sets it too.
void FakePhotoSharePlugin::reportLogin(bool succeeded) {
    if (listener_) listener_->onLogin(succeeded, succeeded ? "ok" : "failed");
}

void FakePhotoSharePlugin::reportPermission(bool granted) {
    if (listener_) listener_->onPermission(granted, "publish_actions");
}
