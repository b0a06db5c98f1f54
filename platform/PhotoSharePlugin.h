#pragma once
// PhotoSharePlugin: the outside social service through which a picture with
// a text is shared (login state, publish permission, the photo share dialog).
//
// One instance serves the process: getInstance() gives the installed plugin,
// the desktop one unless a test installed another with install();
// destroyInstance() drops it. The listener is not owned; whoever sets it
// clears it (setListener(nullptr)) before it goes away. Results reach the
// listener later on the main thread, never from inside the call.
// Main thread only.
#include <memory>
#include <string>

class PhotoShareListener;

// What a photo share posts. shareType 2 is a photo share.
struct PhotoShareRequest {
    int shareType = 2;
    std::string link;
    std::string title;
    std::string text;
    std::string imagePath;  // a picture file the game wrote
};

class PhotoSharePlugin {
public:
    static constexpr int kPhotoShareType = 2;

    virtual ~PhotoSharePlugin() = default;

    static PhotoSharePlugin& getInstance();
    // The installed plugin, or null; never creates one.
    static PhotoSharePlugin* peekInstance();
    // Replaces the instance (tests install a fake); null goes back to the default.
    static void install(std::unique_ptr<PhotoSharePlugin> plugin);
    static void destroyInstance();

    // Prepares the service; called once at launch.
    virtual void init() = 0;
    virtual void setListener(PhotoShareListener* listener) = 0;
    [[nodiscard]] virtual PhotoShareListener* getListener() const = 0;
    [[nodiscard]] virtual bool isLoggedIn() const = 0;
    // Reported through onPermission.
    virtual void requestPublishPermission(const std::string& permission) = 0;
    // Opens the share dialog; reported through onSharedSuccess, onSharedFailed
    // or onSharedCancel.
    virtual void dialog(const PhotoShareRequest& request) = 0;
};
