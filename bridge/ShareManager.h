#pragma once
// ShareManager: lets the player share a screenshot of a layer to Twitter or
// Facebook with a message, and tells the caller whether the share happened.
//
// showShareDialog draws the layer into an off-screen picture, saves it as
// "tmp_share/share_STAMP.jpg" under the writable folder (the folder is made
// anew each time, so it holds one picture) and then shows the share dialog
// (tag kDialogTag on the running scene): a thumbnail, the message and the
// Twitter, Facebook and close buttons. Twitter goes through the host
// (NativeBridge), Facebook through the photo-share plugin, whose listener
// this is; both end in NativeBridge::shareEnd, which grants any present and
// closes the dialog on success. The caller's callback hears closeDialog's
// answer (false from the close button).
//
// A single instance, created on first use by getInstance() and deleted by
// destroyInstance(); it is the plugin's listener while it lives. Main thread
// only. A picture that cannot be saved still opens the dialog, with an empty
// picture path.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "platform/PhotoShareListener.h"

namespace engine {
class Node;
}

class ShareManager : public PhotoShareListener {
public:
    static constexpr int kDialogTag = 12345;
    // The dialog's parts, children of its background.
    static constexpr int kMessageTag = 1;
    static constexpr int kThumbnailTag = 2;
    static constexpr int kTwitterButtonTag = 3;
    static constexpr int kFacebookButtonTag = 4;
    static constexpr int kCloseButtonTag = 5;
    static constexpr const char* kFolder = "tmp_share/";
    static constexpr const char* kGuiFolder = "res/Stage/GUI/Share/";
    static constexpr float kThumbWidth = 530;
    static constexpr float kThumbHeight = 460;
    static constexpr const char* kFacebookTitle = "Bet you can't raise her better than this!";

    static ShareManager* getInstance();
    static void destroyInstance();
    ~ShareManager() override;

    // Starts a share of the layer; false, showing nothing, when it is null.
    bool showShareDialog(std::string kind, std::string message, engine::Node* layer,
                         const std::function<void(bool)>& done);
    // Saves the capture; false when there is none or the save cannot start.
    bool makeTempFile(engine::Node* layer);
    // Builds the dialog on the running scene; false without one.
    bool makeUI();
    // Closes the share dialog and tells the caller whether it was shared;
    // nothing without a running scene.
    void closeDialog(bool shared);

    [[nodiscard]] const std::string& getKind() const { return kind_; }
    [[nodiscard]] const std::string& getImagePath() const { return imagePath_; }

    // The lower-left corner of the capture's region the thumbnail shows, for
    // a screen of `visible` size; `player` is the heroine's screen position
    // when a stage share has her on the stage.
    [[nodiscard]] static engine::Vec2 thumbnailOrigin(const std::string& kind, engine::Size visible,
                                                      const engine::Vec2* player);
    // "share_" + the local time's stamp (years since 1900, month, day, hour,
    // minute, second, two digits each at least) + ".jpg".
    [[nodiscard]] static std::string fileNameFor(int yearsSince1900, int month, int day, int hour, int minute,
                                                 int second);

    // ---- the photo-share plugin's reports ----
    void onLogin(bool succeeded, const std::string& message) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;
    void onPermission(bool granted, const std::string& message) override;

private:
    ShareManager() = default;
    void postToTwitter();
    void postToFacebook();
    void showFacebookError();

    std::string kind_;
    std::string message_;
    std::string imagePath_;
    std::function<void(bool)> done_;
    engine::RefPtr<engine::RenderTexture> capture_;
};
