#pragma once
// RewardedVideoKit: the outside service that plays rewarded videos for an
// application id (a 24-character lowercase hexadecimal setting, see
// GameSettings).
//
// One instance serves the process: getInstance() gives the installed kit,
// the desktop one unless a test installed another with install();
// destroyInstance() drops it. Delegates are not owned: one that goes away
// detaches itself first (detachDelegate). Main thread only.
#include <memory>
#include <string>

class RewardedVideoDelegate;

class RewardedVideoKit {
public:
    virtual ~RewardedVideoKit() = default;

    static RewardedVideoKit& getInstance();
    // Replaces the instance (tests install a fake); null goes back to the default.
    static void install(std::unique_ptr<RewardedVideoKit> kit);
    static void destroyInstance();
    // True for 24 lowercase hexadecimal characters, the shape of every id.
    [[nodiscard]] static bool isValidAppId(const std::string& appId);

    // Starts preparing videos for the id; called once at launch.
    virtual void initializeWithAppID(const std::string& appId) = 0;
    // Routes the id's reports to the delegate (replacing an earlier one); when
    // a video is already prepared, prepareSuccess is called at once.
    virtual void setDelegate(const std::string& appId, RewardedVideoDelegate* delegate) = 0;
    // No more reports for the id reach its delegate.
    virtual void detachDelegate(const std::string& appId) = 0;
    [[nodiscard]] virtual bool isPrepared(const std::string& appId) const = 0;
    // Plays a prepared video; does nothing when none is prepared.
    virtual void play(const std::string& appId) = 0;
};
