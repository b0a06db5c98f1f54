/*
 * Passes the game's requests to the installed host and turns the host's answers into changes of
 * sound, scene and share dialog. Outgoing calls go through host(), which first makes sure the
 * listener is attached; the listener forwards each report to a static entry point. Video reports
 * go on to the main scene's hooks. The end of a post goes to the share manager, after working out
 * whether the open share earns a present.
 */
#include "bridge/NativeBridge.h"

#include <optional>

#include "bridge/MainSceneHooks.h"
#include "bridge/ShareHooks.h"
#include "bridge/ShareManager.h"
#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "platform/NativeHost.h"
#include "platform/NativeHostListener.h"
#include "toolkit/ExDialog.h"
#include "toolkit/LoadingLayer.h"
#include "toolkit/SoundWrapper.h"

namespace {

// Turns the host's reports into calls of the entry points, as the host's
// native methods do on a phone.
class BridgeListener : public NativeHostListener {
public:
    void onMaioMovieAdReady(bool ready) override { NativeBridge::setMaioMovieAdReady(ready); }
    void onMovieAdClosed() override { NativeBridge::movieAdClosed(); }
    void onMaioMovieAdFailed(bool flag) override { NativeBridge::maioMovieAdFailed(flag); }
    void onShareEnd(const std::string& kind, bool success) override {
        NativeBridge::shareEnd(kind.c_str(), success);
    }
};

constexpr const char* kOkSound = SoundWrapper::kOkSound;

// The present notice; its button closes the share dialog as shared.
void announcePresent(const std::string& itemName) {
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) {
        ShareManager::getInstance()->closeDialog(true);
        return;
    }
    exDialog::DialogBase* dialog = ExDialog::showNotice(
        scene, fillLocalizedFormat(localizedString("[%s] Item recieved", ""), {itemName}), 250);
    // Without a notice there is no button to finish the share, so it is finished here.
    if (!dialog) {
        ShareManager::getInstance()->closeDialog(true);
        return;
    }
    dialog->btn1Callback = [dialog] {
        SoundWrapper::playSE(kOkSound);
        ExDialog::closeDialog(dialog);
        ShareManager::getInstance()->closeDialog(true);
    };
}

// The present a successful share earns, by the open share's kind; nothing
// when it earns none.
std::optional<std::string> sharePresent(const std::string& kind) {
    const ShareHooks& hooks = ShareHooks::installed();
    if (kind == "stage") {
        const int left = GameApplication::getLeftSharePresentCnt(kind);
        // Everything that can rule the present out is checked before presentRandomItem, because
        // that call already hands the item over.
        if (left <= 0 || !GameApplication::checkTodaySharedNotYet(kind) || !MainSceneHooks::installed() ||
            !hooks.presentRandomItem) {
            return std::nullopt;
        }
        const std::string name = hooks.presentRandomItem();
        if (name.empty()) return std::nullopt;
        // The day and the count are used up only once an item was really given: a count of 10
        // becomes 9, while an empty name above leaves both as they were.
        GameApplication::setTodayShared(kind);
        GameApplication::setLeftSharePresentCnt(kind, left - 1);
        return name;
    }
    if ((kind == "evol" || kind == "toku") && hooks.presentItem) {
        return hooks.presentItem(NativeBridge::kSharePresentItemId);
    }
    return std::nullopt;
}

// The listener is checked on each outgoing call, so a host installed later is connected the first
// time the game calls it. The listener is static and outlives the calls that attach it.
NativeHost& host() {
    static BridgeListener listener;
    NativeHost& installed = NativeHost::getInstance();
    if (installed.getListener() != &listener) installed.setListener(&listener);
    return installed;
}

}  // namespace

void NativeBridge::shareTwitter(std::string text, std::string imagePath) {
    host().tweet(text, imagePath);
}

void NativeBridge::openUrl(const char* url) {
    if (url) host().openURL(url);
}

void NativeBridge::setVisibleFooterAd(bool visible) {
    host().setVisibleFooterAd(visible);
}

void NativeBridge::showInterstitialAd() {
    host().showInterstitialAd();
}

bool NativeBridge::isMaioReady() {
    return host().isMaioReady();
}

bool NativeBridge::showMaioMovieAd() {
    if (!host().showMaioMovieAd()) return false;
    // The sound is touched only after the host accepted, so a refused video leaves the music
    // playing.
    SoundWrapper::stopAllSE();
    SoundWrapper::pauseBGM();
    return true;
}

void NativeBridge::setMaioMovieAdReady(bool ready) {
    if (MainSceneHooks* scene = MainSceneHooks::installed()) scene->hostVideoReady(ready);
}

void NativeBridge::movieAdClosed() {
    // The music resumes whether or not a main scene is there to take the reward.
    SoundWrapper::resumeBGM();
    if (MainSceneHooks* scene = MainSceneHooks::installed()) scene->hostVideoClosed();
}

void NativeBridge::maioMovieAdFailed(bool) {
    if (MainSceneHooks* scene = MainSceneHooks::installed()) scene->hostVideoFailed();
}

bool NativeBridge::isPushDisable() {
    const GameApplication::JsonMap options = GameApplication::getOptionSettingJson();
    const auto found = options.find("push_onoff");
    // A missing or non-boolean option counts as notices being on.
    return found != options.end() && found->second.is_bool() && !found->second.bool_value();
}

void NativeBridge::shareEnd(const char*, bool success) {
    // The overlay comes down first for success and failure alike, so the player can use the dialog
    // or the notice that follows.
    LoadingLayer::getInstance()->close();
    if (!success) return;
    ShareManager* shares = ShareManager::getInstance();
    // The kind must be read before closeDialog, which clears it. When there is a present, closing
    // is left to announcePresent.
    if (const std::optional<std::string> present = sharePresent(shares->getKind())) {
        announcePresent(*present);
        return;
    }
    shares->closeDialog(true);
}
