#pragma once
// WebNativeHost: the host activity in a page. Everything a PC shows, the
// page shows the same way (DesktopNativeHost, in its window mode: the footer
// and interstitial stand-ins only when asked for, the rewarded video's
// countdown, web links in the player's browser, http and https only, here
// a new tab of the browser the game runs in). A tweet has no social service
// to go to and no folder a player can look into: its picture is offered to
// the player as a download ("velmira-share-N.png" or ".jpg"), and its end
// is reported, a success unless the picture could not be read.
// Main thread only.
#include <string>

#include "platform/desktop/DesktopNativeHost.h"

class WebNativeHost : public DesktopNativeHost {
public:
    explicit WebNativeHost(AdStandIns ads) : DesktopNativeHost(Mode::Window, ads) {}

    void tweet(const std::string& text, const std::string& imagePath) override;

    // The file name the last tweet's picture was offered as; "" before.
    [[nodiscard]] const std::string& lastDownloadName() const { return lastDownloadName_; }

private:
    int downloads_ = 0;
    std::string lastDownloadName_;
};
