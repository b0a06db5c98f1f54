#include "common/GameSettings.h"

#include <cstdlib>

#include "platform/RewardedVideoKit.h"

namespace GameSettings {

std::string builtInRewardedVideoAppId() {
    return VELMIRA_REWARDED_VIDEO_APP_ID;
}

std::string rewardedVideoAppId() {
    // A malformed override would make every video request fail quietly; the
    // built-in id keeps the feature working.
    const char* fromEnvironment = std::getenv(kRewardedVideoAppIdVariable);
    if (fromEnvironment && RewardedVideoKit::isValidAppId(fromEnvironment)) return fromEnvironment;
    return builtInRewardedVideoAppId();
}

}  // namespace GameSettings
