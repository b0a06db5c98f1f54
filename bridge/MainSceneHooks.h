#pragma once
// MainSceneHooks: what the host's answers about its rewarded video do to the
// main scene of play - the video became ready or not, it was watched to its
// close, or it failed.
//
// The main scene sits above the bridge, so it implements these hooks, and
// the program installs, once at launch, the call that finds the main scene
// of play (UpwardCalls<MainSceneCalls>): the newest main scene that still
// exists. The bridge's entry points call it; with none, they reach no scene.
// Not owned here. Main thread only.
#include <functional>

#include "common/UpwardCalls.h"

class MainSceneHooks;

// What the program installs: the main scene of play, null when there is none.
struct MainSceneCalls {
    std::function<MainSceneHooks*()> sceneInPlay;
};

class MainSceneHooks {
public:
    virtual ~MainSceneHooks() = default;

    // The main scene of play; null when there is none.
    [[nodiscard]] static MainSceneHooks* installed();

    // The host can play its video now, or no longer.
    virtual void hostVideoReady(bool ready) = 0;
    // The host's video was watched to its close: the reward.
    virtual void hostVideoClosed() = 0;
    // The host has no video to play.
    virtual void hostVideoFailed() = 0;
};
