#include "bridge/NativeBridge.h"

#include "bridge/MainSceneHooks.h"
#include "bridge/ShareManager.h"
#include "platform/NativeHost.h"
#include "platform/NativeHostListener.h"
#include "toolkit/SoundWrapper.h"

namespace {

// Turns the host's reports into calls of the entry points, as the host's
// native methods do on a phone.
class BridgeListener : public NativeHostListener {
public:
    void onMaioMovieAdReady(bool ready) override { NativeBridge::setMaioMovieAdReady(ready); }
    void onMovieAdClosed() override { NativeBridge::movieAdClosed(); }
    void onMaioMovieAdFailed(bool flag) override { NativeBridge::maioMovieAdFailed(flag); }
    void onShareEnd(const std::string& kind, bool success) override { NativeBridge::shareEnd(kind.c_str(), success); }
};

NativeHost& host() {
    static BridgeListener listener;
    NativeHost& installed = NativeHost::getInstance();
    if (installed.getListener() != &listener) installed.setListener(&listener);
    return installed;
}

}  // namespace

void NativeBridge::shareTwitter(std::string text, std::string imagePath) { host().tweet(text, imagePath); }

void NativeBridge::openUrl(const char* url) {
    if (url) host().openURL(url);
}

void NativeBridge::setVisibleFooterAd(bool visible) { host().setVisibleFooterAd(visible); }

void NativeBridge::showInterstitialAd() { host().showInterstitialAd(); }

bool NativeBridge::isMaioReady() { return host().isMaioReady(); }

bool NativeBridge::showMaioMovieAd() {
    if (!host().showMaioMovieAd()) return false;
    SoundWrapper::stopAllSE();
    SoundWrapper::pauseBGM();
    return true;
}

void NativeBridge::setMaioMovieAdReady(bool ready) {
    if (MainSceneHooks* scene = MainSceneHooks::installed()) scene->hostVideoReady(ready);
}

void NativeBridge::movieAdClosed() {
    SoundWrapper::resumeBGM();
    if (MainSceneHooks* scene = MainSceneHooks::installed()) scene->hostVideoClosed();
}

void NativeBridge::maioMovieAdFailed(bool) {
    if (MainSceneHooks* scene = MainSceneHooks::installed()) scene->hostVideoFailed();
}

void NativeBridge::shareEnd(const char*, bool success) {
    if (success) ShareManager::getInstance()->closeDialog(true);
}
