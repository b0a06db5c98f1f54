#pragma once
// NativeBridge: how the game talks to the host activity that runs it
// (NativeHost) - showing and hiding its ads, its own rewarded video, posting
// to Twitter and opening web pages - and the entry points through which the
// host answers: the video's readiness, its close and its failure, and the end
// of a post.
//
// Class-level functions only. The outgoing calls connect the bridge to the
// installed host as its listener, so the host's answers reach the entry
// points below; the entry points are also what a test or the host itself
// calls directly. Everything runs on the main thread: the entry points touch
// scenes and managers directly.
#include <string>

class NativeBridge {
public:
    static constexpr const char* kFeverStartKey = "android_fever_start";
    static constexpr float kFeverStartDelay = 1.0f;

    // ---- calls into the host ----
    // The end is reported through shareEnd.
    static void shareTwitter(std::string text, std::string imagePath);
    // Null does nothing; the host refuses anything but http and https.
    static void openUrl(const char* url);
    static void setVisibleFooterAd(bool visible);
    static void showInterstitialAd();
    [[nodiscard]] static bool isMaioReady();
    // True when the host started a video; the game's sound then stops (effects)
    // and pauses (music) for it.
    static bool showMaioMovieAd();
    // True when the player switched push notices off in the settings (the
    // stored option "push_onoff" is false); read for the host.
    [[nodiscard]] static bool isPushDisable();

    // ---- entry points the host calls ----
    // The main scene hears of it through its hooks (MainSceneHooks); without
    // a main scene these change no scene.
    // Sets the running main scene's maio-ready flag.
    static void setMaioMovieAdReady(bool ready);
    // The reward of a watched video: the music resumes and, when a main scene
    // is running, its movie button is disabled and a fever starts 1 s later
    // (kFeverStartDelay, under kFeverStartKey).
    static void movieAdClosed();
    // The flag is not used; the main scene tries the rewarded-video kit instead.
    static void maioMovieAdFailed(bool flag);
    // The end of a post; the kind is not used, the open share's kind decides.
    // It closes the loading overlay; a failure leaves the share dialog open
    // for another try. A success closes the dialog, first announcing any
    // present: a random item for a stage share (once a local day, while the
    // stage-share count, 10 at first, lasts, and only on a main scene), item 1
    // for an evolution or special-scene share.
    static void shareEnd(const char* kind, bool success);
    static constexpr int kSharePresentItemId = 1;
};
