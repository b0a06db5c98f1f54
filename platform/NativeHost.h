#pragma once
// NativeHost: the host activity that runs the game - its footer banner and
// interstitial ads, its own rewarded video, its Twitter client and its way of
// opening a web page outside the game.
//
// One instance serves the process: getInstance() gives the installed host,
// the desktop one (headless: it starts no program) unless the program or a
// test installed another with install(); destroyInstance() drops it. The
// listener is not owned; whoever sets it clears it before it goes away.
// Reports reach the listener later on the main thread (see
// NativeHostListener). Main thread only.
#include <memory>
#include <string>

class NativeHostListener;

class NativeHost {
public:
    virtual ~NativeHost() = default;

    static NativeHost& getInstance();
    // Replaces the instance; null goes back to the default.
    static void install(std::unique_ptr<NativeHost> host);
    static void destroyInstance();

    // Every host keeps its listener the same way; null removes it.
    void setListener(NativeHostListener* listener) { listener_ = listener; }
    [[nodiscard]] NativeHostListener* getListener() const { return listener_; }

    // Posts the text with the picture file; the end is reported through
    // onShareEnd.
    virtual void tweet(const std::string& text, const std::string& imagePath) = 0;
    // Opens the page outside the game; anything but an http or https address
    // is refused and does nothing.
    virtual void openURL(const std::string& url) = 0;
    virtual void setVisibleFooterAd(bool visible) = 0;
    virtual void showInterstitialAd() = 0;
    // True when showMaioMovieAd would show a video now.
    [[nodiscard]] virtual bool isMaioReady() = 0;
    // True when a video started; its close is reported through
    // onMovieAdClosed. False, doing nothing, when none is ready.
    virtual bool showMaioMovieAd() = 0;

    // True for an address the host may open: "http://" or "https://" (in any
    // case) followed by something, with no spaces or control characters
    // (C0, C1, line separators, bidirectional controls).
    [[nodiscard]] static bool isOpenableUrl(const std::string& url);

private:
    NativeHostListener* listener_ = nullptr;
};
