#pragma once
// RewardedVideoDelegate: what the rewarded-video kit reports about the
// videos of one application id. The main scene implements it while it runs.
// Calls arrive on the main thread. The first argument is the application id.
#include <string>

class RewardedVideoDelegate {
public:
    virtual ~RewardedVideoDelegate() = default;

    // A video is ready to play (also at once from setDelegate when one is).
    virtual void prepareSuccess(const char* appId) = 0;
    // A video started; the game pauses until it finishes or fails.
    virtual void startPlaying(const char* appId, const char* adNetworkKey) = 0;
    virtual void finishedPlaying(const char* appId) = 0;
    virtual void failedPlaying(const char* appId) = 0;
    // The video's view was closed: the moment the reward is given.
    virtual void adClose(const char* appId) = 0;
};
