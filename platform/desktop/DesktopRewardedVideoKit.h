#pragma once
// DesktopRewardedVideoKit: rewarded videos on a PC. Every valid application
// id (24 lowercase hexadecimal characters) has a video prepared once it is
// initialised. Playing one shows a full-screen card over the running scene
// that counts down kVideoSeconds and swallows every touch; when it ends the
// card goes and the delegate hears startPlaying, finishedPlaying and adClose
// in that order. The engine keeps running while the card counts (a real
// video runs outside the engine, which is paused meanwhile; here the pause is
// empty). Without a running scene play reports failedPlaying.
#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "platform/RewardedVideoKit.h"

class DesktopRewardedVideoKit : public RewardedVideoKit {
public:
    static constexpr int kVideoSeconds = 3;
    static constexpr int kCardTag = 0x5EED;
    static constexpr int kCardZOrder = 2000000;
    static constexpr const char* kAdNetworkKey = "desktop";

    ~DesktopRewardedVideoKit() override;

    void initializeWithAppID(const std::string& appId) override;
    void setDelegate(const std::string& appId, RewardedVideoDelegate* delegate) override;
    void detachDelegate(const std::string& appId) override;
    [[nodiscard]] bool isPrepared(const std::string& appId) const override;
    void play(const std::string& appId) override;

private:
    void finishPlaying(const std::string& appId);
    [[nodiscard]] RewardedVideoDelegate* delegateFor(const std::string& appId) const;
    [[nodiscard]] bool isPlaying() const { return card_ && card_->getParent(); }

    std::set<std::string> initialised_;
    std::map<std::string, RewardedVideoDelegate*> delegates_;
    // The card of the video playing; it stops playing when the card leaves its scene.
    engine::RefPtr<engine::Node> card_;
};
