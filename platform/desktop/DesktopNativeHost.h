#pragma once
// DesktopNativeHost: the host activity on a PC, so that the ads, the host's
// rewarded video, posting and web links really happen there.
//
// - A desktop player has no ad network, so the footer banner and the
//   interstitials are drawn only when asked for (AdStandIns::Shown: the
//   command line's --ad-stand-ins or the environment variable
//   kAdStandInsVariable). Otherwise the banner is kept as shown or hidden but
//   never drawn, and each interstitial is over as soon as it is asked for.
// - Shown, the footer banner is a strip across the bottom of the window,
//   shown over whatever scene runs while it is visible; hiding it leaves it
//   hidden where it is.
// - Shown, an interstitial is a full-screen card over the running scene that
//   swallows every touch; a tap or kInterstitialSeconds close it.
// - The rewarded video becomes ready kMaioReadySeconds of frame time after
//   the host is first used (and again that long after each video). Showing it
//   puts up a full-screen countdown of kMaioVideoSeconds; then the card goes
//   and the close is reported.
// - A tweet writes its text and a copy of its picture into the shares folder
//   (ShareFolder.h) and reports its end, a success unless the files could not
//   be written.
// - Opening a URL accepts only what NativeHost::isOpenableUrl allows. In a
//   window it starts "xdg-open" with the URL as its one argument, never
//   through a shell; headless it starts nothing and prints "open-url URL" on
//   standard output.
//
// The cards and the banner follow the running scene from one frame to the
// next (a scene change leaves them out for at most one frame); they count
// frame time, so they stop while the Director is paused or stopped. Reports
// go through the main-thread queue. The host ticks on the Director that was
// current when it was last called; main thread only.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "platform/NativeHost.h"

class DesktopNativeHost : public NativeHost {
public:
    enum class Mode { Window, Headless };
    enum class AdStandIns { Shown, Hidden };

    static constexpr float kInterstitialSeconds = 5;
    static constexpr float kMaioReadySeconds = 3;
    static constexpr float kMaioVideoSeconds = 3;
    static constexpr float kFooterHeight = 100;
    // Above every scene's own content, the rewarded-video kit's card included.
    static constexpr int kFooterZOrder = 2000001;
    static constexpr int kCardZOrder = 2000002;
    static constexpr const char* kFooterName = "desktop_footer_ad";
    static constexpr const char* kInterstitialName = "desktop_interstitial_ad";
    static constexpr const char* kMaioVideoName = "desktop_maio_video";
    // Set to anything but "" or "0", it asks for the ad stand-ins.
    static constexpr const char* kAdStandInsVariable = "VELMIRA_AD_STAND_INS";

    DesktopNativeHost(Mode mode, AdStandIns ads);
    ~DesktopNativeHost() override;

    // Shown when the command line asked or the environment variable does.
    [[nodiscard]] static AdStandIns adStandInsAsked(bool onCommandLine);

    void tweet(const std::string& text, const std::string& imagePath) override;
    void openURL(const std::string& url) override;
    void setVisibleFooterAd(bool visible) override;
    void showInterstitialAd() override;
    [[nodiscard]] bool isMaioReady() override;
    bool showMaioMovieAd() override;

    // The base name of the last tweet written; "" before.
    [[nodiscard]] const std::string& lastTweetName() const { return lastTweetName_; }

private:
    void ensureTicking();
    void tick(float dt);
    void closeInterstitial();
    void endVideo();

    Mode mode_;
    AdStandIns ads_;

    bool footerVisible_ = false;
    engine::RefPtr<engine::Node> footer_;
    engine::RefPtr<engine::Node> interstitial_;
    float interstitialLeft_ = 0;
    engine::RefPtr<engine::Node> video_;
    float videoLeft_ = 0;
    float untilMaioReady_ = kMaioReadySeconds;
    bool maioReady_ = false;

    std::string lastTweetName_;
    int tweetsThisRun_ = 0;
};
