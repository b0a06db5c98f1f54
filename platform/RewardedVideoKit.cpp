/*
 * Owns the one rewarded-video kit through a function-local pointer, created on demand, and checks
 * the shape of application ids.
 */
#include "platform/RewardedVideoKit.h"

#include <algorithm>

#include "engine/base/SingletonRegistry.h"
#include "platform/desktop/DesktopRewardedVideoKit.h"

namespace {
std::unique_ptr<RewardedVideoKit>& instance() {
    static std::unique_ptr<RewardedVideoKit> kit;
    return kit;
}
}  // namespace

RewardedVideoKit& RewardedVideoKit::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<DesktopRewardedVideoKit>();
        engine::SingletonRegistry::add(&RewardedVideoKit::destroyInstance);
    }
    return *instance();
}

void RewardedVideoKit::install(std::unique_ptr<RewardedVideoKit> kit) {
    instance() = std::move(kit);
    engine::SingletonRegistry::add(&RewardedVideoKit::destroyInstance);
}

void RewardedVideoKit::destroyInstance() {
    instance().reset();
}

// The length test comes first because all_of is true for an empty string.
// "0123456789abcdef01234567" passes; the same text with an uppercase "A", or one character
// shorter, does not.
bool RewardedVideoKit::isValidAppId(const std::string& appId) {
    return appId.size() == 24 && std::all_of(appId.begin(), appId.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
