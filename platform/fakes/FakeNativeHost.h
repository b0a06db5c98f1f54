#pragma once
// FakeNativeHost: a host activity for tests. It records every call as one
// line in `calls` ("setVisibleFooterAd(1)", "showInterstitialAd",
// "isMaioReady", "showMaioMovieAd", "tweet(TEXT,PATH)", "openURL(URL)"), and
// in a shared log when given, and reports nothing by itself: `maioReady` is
// what isMaioReady and showMaioMovieAd answer, and the report* functions call
// the listener at once, as the real host's callbacks would.
#include <string>
#include <vector>

#include "platform/NativeHost.h"

class FakeNativeHost : public NativeHost {
public:
    explicit FakeNativeHost(std::vector<std::string>* sharedLog = nullptr) : sharedLog_(sharedLog) {}

    void tweet(const std::string& text, const std::string& imagePath) override;
    void openURL(const std::string& url) override { record("openURL(" + url + ")"); }
    void setVisibleFooterAd(bool visible) override;
    void showInterstitialAd() override { record("showInterstitialAd"); }
    [[nodiscard]] bool isMaioReady() override;
    bool showMaioMovieAd() override;

    void reportMaioMovieAdReady(bool ready);
    void reportMovieAdClosed();
    void reportMaioMovieAdFailed();
    void reportShareEnd(bool success);

    // The calls of one name, such as "showInterstitialAd", made so far.
    [[nodiscard]] int count(const std::string& call) const;

    bool maioReady = false;
    bool footerVisible = false;
    std::vector<std::string> calls;

private:
    void record(const std::string& call);

    std::vector<std::string>* sharedLog_;
};
