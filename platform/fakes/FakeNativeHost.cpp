/*
 * Turns host calls into text lines and answers from public fields, while the report functions run
 * the listener before they return. Asking for a video and reporting its end are separate steps,
 * both driven by the test.
 */
#include "platform/fakes/FakeNativeHost.h"

#include <algorithm>

#include "platform/NativeHostListener.h"

void FakeNativeHost::record(const std::string& call) {
    calls.push_back(call);
    // The shared log names the source: "NativeHost.isMaioReady" there is plain "isMaioReady" in
    // `calls`.
    if (sharedLog_) sharedLog_->push_back("NativeHost." + call);
}

void FakeNativeHost::tweet(const std::string& text, const std::string& imagePath) {
    record("tweet(" + text + "," + imagePath + ")");
}

void FakeNativeHost::setVisibleFooterAd(bool visible) {
    footerVisible = visible;
    record(std::string("setVisibleFooterAd(") + (visible ? "1" : "0") + ")");
}

bool FakeNativeHost::isMaioReady() {
    record("isMaioReady");
    return maioReady;
}

bool FakeNativeHost::showMaioMovieAd() {
    record("showMaioMovieAd");
    return maioReady;
}

void FakeNativeHost::reportMaioMovieAdReady(bool ready) {
    if (NativeHostListener* listener = getListener()) listener->onMaioMovieAdReady(ready);
}

void FakeNativeHost::reportMovieAdClosed() {
    if (NativeHostListener* listener = getListener()) listener->onMovieAdClosed();
}

void FakeNativeHost::reportMaioMovieAdFailed() {
    if (NativeHostListener* listener = getListener()) listener->onMaioMovieAdFailed(false);
}

void FakeNativeHost::reportShareEnd(bool success) {
    if (NativeHostListener* listener = getListener()) listener->onShareEnd("twitter", success);
}

// Matches whole lines, arguments included: after setVisibleFooterAd(true), "setVisibleFooterAd(1)"
// counts 1 and "setVisibleFooterAd" counts 0.
int FakeNativeHost::count(const std::string& call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}
