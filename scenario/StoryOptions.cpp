/*
 * Converts the two speed settings between enum values and the names stored in the option entry,
 * and turns them into timings. An enum value doubles as the index into its name list, so
 * enumerators and names must keep the same order and number. Nothing is cached here: a read
 * fetches the entry afresh, and a write fetches it, changes one member and stores the whole map
 * again.
 */
#include "scenario/StoryOptions.h"

#include <algorithm>

#include "common/GameApplication.h"

namespace StoryOptions {
namespace {

// The index of the stored name, or the middle choice.
std::size_t readChoice(const char* key, const std::vector<std::string>& names, std::size_t fallback) {
    const GameApplication::JsonMap options = GameApplication::getOptionSettingJson();
    const auto found = options.find(key);
    // A member of another type, such as a number, falls back just as a missing one does.
    if (found == options.end() || !found->second.is_string()) return fallback;
    const auto at = std::find(names.begin(), names.end(), found->second.string_value());
    return at == names.end() ? fallback : std::size_t(at - names.begin());
}

void writeChoice(const char* key, const std::string& name) {
    GameApplication::JsonMap options = GameApplication::getOptionSettingJson();
    options[key] = name;
    GameApplication::setOptionSettingJson(std::move(options));
}

}  // namespace

const std::vector<std::string>& textSpeedNames() {
    static const std::vector<std::string> names = {"slower", "normal", "faster", "instant"};
    return names;
}

const std::vector<std::string>& autoSpeedNames() {
    static const std::vector<std::string> names = {"slow", "normal", "fast"};
    return names;
}

TextSpeed textSpeed() {
    return TextSpeed(readChoice(kTextSpeedKey, textSpeedNames(), 1));
}

AutoSpeed autoSpeed() {
    return AutoSpeed(readChoice(kAutoSpeedKey, autoSpeedNames(), 1));
}

void setTextSpeed(TextSpeed speed) {
    // The lists supply the stored spelling: AsWritten has the value 1 and is saved as "normal".
    writeChoice(kTextSpeedKey, textSpeedNames()[std::size_t(speed)]);
}

void setAutoSpeed(AutoSpeed speed) {
    writeChoice(kAutoSpeedKey, autoSpeedNames()[std::size_t(speed)]);
}

float talkSpeedScale(TextSpeed speed) {
    switch (speed) {
        case TextSpeed::Slower:
            return 2.0f;
        case TextSpeed::AsWritten:
            return 1.0f;
        case TextSpeed::Faster:
            return 0.5f;
        case TextSpeed::Instant:
            return 0.0f;
    }
    // Reached only by a value outside the enumerators, which then plays as written.
    return 1.0f;
}

float autoWaitSeconds(AutoSpeed speed, std::size_t characters) {
    // A pause to take the line in, then time to read it; a long line is
    // capped so auto mode never seems stuck.
    struct Pace {
        float base;
        float perCharacter;
    };
    const Pace pace = speed == AutoSpeed::Slow   ? Pace{1.6f, 0.12f}
                      : speed == AutoSpeed::Fast ? Pace{0.5f, 0.04f}
                                                 : Pace{1.0f, 0.07f};
    // At Normal, 20 characters wait 1.0 + 0.07 * 20 = 2.4 seconds; from 200 characters on the wait
    // stays at 15.
    return pace.base + pace.perCharacter * float(std::min<std::size_t>(characters, 200));
}

}  // namespace StoryOptions
