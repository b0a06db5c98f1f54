#pragma once
// FakePhotoSharePlugin: a photo-share plugin for tests. It records every call
// as one line in `calls` (and in a shared log, when given, so a test can check
// the order of calls across fakes) and reports nothing by itself: a test
// drives the listener with the report* functions, which call it at once.
#include <string>
#include <vector>

#include "platform/PhotoSharePlugin.h"

class FakePhotoSharePlugin : public PhotoSharePlugin {
public:
    explicit FakePhotoSharePlugin(std::vector<std::string>* sharedLog = nullptr) : sharedLog_(sharedLog) {}

    void init() override { record("init"); }
    void setListener(PhotoShareListener* listener) override { listener_ = listener; }
    [[nodiscard]] PhotoShareListener* getListener() const override { return listener_; }
    [[nodiscard]] bool isLoggedIn() const override { return loggedIn; }
    void requestPublishPermission(const std::string& permission) override;
    void dialog(const PhotoShareRequest& request) override;

    void reportSharedSuccess();
    void reportSharedFailed();
    void reportSharedCancel();
    void reportLogin(bool succeeded);
    void reportPermission(bool granted);

    bool loggedIn = true;
    std::vector<std::string> calls;
    std::vector<PhotoShareRequest> requests;

private:
    void record(const std::string& call);

    std::vector<std::string>* sharedLog_;
    PhotoShareListener* listener_ = nullptr;
};
