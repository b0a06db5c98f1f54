/*
 * Stands in for a video kit by logging what the game asks of it and letting a test play the
 * network's part. Calls from the game go through record, while the report functions look the
 * delegate up by id and call it before they return. Reports are not logged and leave `prepared` as
 * it is.
 */
#include "platform/fakes/FakeRewardedVideoKit.h"

#include "platform/RewardedVideoDelegate.h"

void FakeRewardedVideoKit::record(const std::string& call) {
    // For play("abc") `calls` gets "play(abc)" and the shared log "RewardedVideoKit.play(abc)",
    // which tells the fakes apart there.
    calls.push_back(call);
    if (sharedLog_) sharedLog_->push_back("RewardedVideoKit." + call);
}

void FakeRewardedVideoKit::setDelegate(const std::string& appId, RewardedVideoDelegate* delegate) {
    record("setDelegate(" + appId + ")");
    delegates_[appId] = delegate;
    // The delegate is stored first, so a lookup made from inside prepareSuccess already finds it.
    if (delegate && prepared) delegate->prepareSuccess(appId.c_str());
}

void FakeRewardedVideoKit::detachDelegate(const std::string& appId) {
    record("detachDelegate(" + appId + ")");
    delegates_.erase(appId);
}

bool FakeRewardedVideoKit::isPrepared(const std::string&) const {
    return prepared;
}

RewardedVideoDelegate* FakeRewardedVideoKit::delegateFor(const std::string& appId) const {
    const auto found = delegates_.find(appId);
    // Null covers both an id never set and one set to a null delegate; the report functions then
    // do nothing.
    return found == delegates_.end() ? nullptr : found->second;
}

void FakeRewardedVideoKit::reportPrepareSuccess(const std::string& appId) {
    if (auto* delegate = delegateFor(appId)) delegate->prepareSuccess(appId.c_str());
}

void FakeRewardedVideoKit::reportStartPlaying(const std::string& appId) {
    if (auto* delegate = delegateFor(appId)) delegate->startPlaying(appId.c_str(), "fake");
}

void FakeRewardedVideoKit::reportFinishedPlaying(const std::string& appId) {
    if (auto* delegate = delegateFor(appId)) delegate->finishedPlaying(appId.c_str());
}

void FakeRewardedVideoKit::reportFailedPlaying(const std::string& appId) {
    if (auto* delegate = delegateFor(appId)) delegate->failedPlaying(appId.c_str());
}

void FakeRewardedVideoKit::reportAdClose(const std::string& appId) {
    if (auto* delegate = delegateFor(appId)) delegate->adClose(appId.c_str());
}
