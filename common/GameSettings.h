#pragma once
// GameSettings: the values that identify the game to outside services. Each
// is a build setting with a default, overridable by an environment variable
// of the same name (tests, a developer pointing at a test account).
#include <string>

namespace GameSettings {

inline constexpr const char* kRewardedVideoAppIdVariable = "VELMIRA_REWARDED_VIDEO_APP_ID";

// The rewarded-video application id: the environment variable when it holds a
// valid id (24 lowercase hexadecimal characters), otherwise the build setting.
[[nodiscard]] std::string rewardedVideoAppId();
// The build setting alone.
[[nodiscard]] std::string builtInRewardedVideoAppId();

}  // namespace GameSettings
