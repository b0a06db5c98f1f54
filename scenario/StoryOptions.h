#pragma once
// StoryOptions: how fast story lines appear and how long auto mode waits,
// the two story settings kept beside the sound switches in the option entry
// ("option_setting", a JSON object) as the members "text_speed" and
// "auto_speed". A missing or unknown member reads as the middle choice, so
// saves from before these settings play as written. Writing keeps every
// other member of the entry as it was. Main thread only.
#include <string>
#include <vector>

namespace StoryOptions {

inline constexpr const char* kTextSpeedKey = "text_speed";
inline constexpr const char* kAutoSpeedKey = "auto_speed";

enum class TextSpeed { Slower, AsWritten, Faster, Instant };
enum class AutoSpeed { Slow, Normal, Fast };

// The stored names, in the order the settings screen shows them.
[[nodiscard]] const std::vector<std::string>& textSpeedNames();  // "slower" "normal" "faster" "instant"
[[nodiscard]] const std::vector<std::string>& autoSpeedNames();  // "slow" "normal" "fast"

[[nodiscard]] TextSpeed textSpeed();
[[nodiscard]] AutoSpeed autoSpeed();
void setTextSpeed(TextSpeed speed);
void setAutoSpeed(AutoSpeed speed);

// What a line's talk speed (seconds per character) is multiplied by; 0
// shows every line at once.
[[nodiscard]] float talkSpeedScale(TextSpeed speed);
// How long auto mode waits on a fully shown line of `characters` characters
// before it goes on.
[[nodiscard]] float autoWaitSeconds(AutoSpeed speed, std::size_t characters);

}  // namespace StoryOptions
