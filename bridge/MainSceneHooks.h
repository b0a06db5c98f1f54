#pragma once
// MainSceneHooks: what the host's answers about its rewarded video do to the
// main scene of play - the video became ready or not, it was watched to its
// close, or it failed.
//
// The main scene sits above the bridge, so it implements these hooks and
// installs itself while it exists; the bridge's entry points call whichever
// is installed, and with none installed they reach no scene. Not owned here:
// whoever installs hooks uninstalls them before they go. Main thread only.
class MainSceneHooks {
public:
    virtual ~MainSceneHooks() = default;

    // The installed hooks; null when none are.
    [[nodiscard]] static MainSceneHooks* installed();
    // Replaces the installed hooks.
    static void install(MainSceneHooks* hooks);
    // Takes the hooks out, only when they are the installed ones.
    static void uninstall(MainSceneHooks* hooks);

    // The host can play its video now, or no longer.
    virtual void hostVideoReady(bool ready) = 0;
    // The host's video was watched to its close: the reward.
    virtual void hostVideoClosed() = 0;
    // The host has no video to play.
    virtual void hostVideoFailed() = 0;
};
