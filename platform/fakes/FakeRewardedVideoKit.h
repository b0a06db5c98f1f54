#pragma once
// FakeRewardedVideoKit: a rewarded-video kit for tests. It records every call
// as one line in `calls` (and in a shared log, when given), keeps one
// delegate per id, and plays nothing by itself: `prepared` says what
// isPrepared answers, and the report* functions call the delegate at once.
#include <map>
#include <string>
#include <vector>

#include "platform/RewardedVideoKit.h"

class FakeRewardedVideoKit : public RewardedVideoKit {
public:
    explicit FakeRewardedVideoKit(std::vector<std::string>* sharedLog = nullptr) : sharedLog_(sharedLog) {}

    void initializeWithAppID(const std::string& appId) override {
        record("initializeWithAppID(" + appId + ")");
    }
    void setDelegate(const std::string& appId, RewardedVideoDelegate* delegate) override;
    void detachDelegate(const std::string& appId) override;
    [[nodiscard]] bool isPrepared(const std::string& appId) const override;
    void play(const std::string& appId) override { record("play(" + appId + ")"); }

    [[nodiscard]] RewardedVideoDelegate* delegateFor(const std::string& appId) const;
    void reportPrepareSuccess(const std::string& appId);
    void reportStartPlaying(const std::string& appId);
    void reportFinishedPlaying(const std::string& appId);
    void reportFailedPlaying(const std::string& appId);
    void reportAdClose(const std::string& appId);

    bool prepared = false;
    std::vector<std::string> calls;

private:
    void record(const std::string& call);

    std::vector<std::string>* sharedLog_;
    std::map<std::string, RewardedVideoDelegate*> delegates_;
};
