#pragma once
// DesktopPhotoSharePlugin: the photo share on a PC. There is no social
// service, so a share is kept as files: the picture and a text file with the
// title, text and link go into the "shares/" folder under the writable path,
// and the share reports success (failure when the picture cannot be read or
// the files cannot be written). The user always counts as logged in and a
// permission request is always granted.
#include <string>

#include "platform/PhotoSharePlugin.h"
#include "platform/desktop/ShareFolder.h"

class DesktopPhotoSharePlugin : public PhotoSharePlugin {
public:
    static constexpr const char* kSharesFolder = ShareFolder::kFolder;

    void init() override;
    void setListener(PhotoShareListener* listener) override { listener_ = listener; }
    [[nodiscard]] PhotoShareListener* getListener() const override { return listener_; }
    [[nodiscard]] bool isLoggedIn() const override { return true; }
    void requestPublishPermission(const std::string& permission) override;
    void dialog(const PhotoShareRequest& request) override;

    // The base name (without extension) of the last share written; "" before.
    [[nodiscard]] const std::string& lastShareName() const { return lastShareName_; }

private:
    bool writeShare(const PhotoShareRequest& request);

    PhotoShareListener* listener_ = nullptr;
    std::string lastShareName_;
    int sharesThisRun_ = 0;
};
