/*
 * Accepts a flag name in two steps: its characters first, then a comparison with names the game
 * itself uses.
 */
#include "common/ScenarioFlagName.h"

#include <algorithm>

#include "common/SaveKeys.h"

namespace {

// Compares plain ASCII ranges, so the locale has no say and bytes of multibyte characters are
// refused.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isGameEntryName(const std::string& name) {
    using namespace SaveKeys;
    static const char* const names[] = {
        PLAYER_FAMILY_NAME, PLAYER_NAME,  FLAG_DEFAULT_NAME, VELMIRA,      ATTR_PURE,
        ATTR_GYARU,         ATTR_SUBCUL,  NOW_JSON,          STAGING_MOBS, STAGING_BOSS_JSON,
        STAGING_EVOLUTION,  LAST_MOB_GEN, LAST_FEVER,        USED_FLAGS,   PLAYER_OPENS,
        ENEMY_OPENS,        STORY_OPENS,  ITEM_HOLDS,        SHARED_LIST,  OPTION_SETTING};
    if (std::any_of(std::begin(names), std::end(names), [&](const char* own) { return name == own; }))
        return true;
    // The kind is open text, so a match on the prefix is enough, and the bare prefix is refused
    // too.
    return startsWith(name, LAST_SHARED_TIME_PREFIX) || startsWith(name, LEFT_SHARE_PRESENT_PREFIX);
}

}  // namespace

bool isScenarioFlagName(const std::string& name) {
    // all_of is true for an empty range, hence the separate test for an empty name.
    if (name.empty() || !std::all_of(name.begin(), name.end(), isNameCharacter)) return false;
    return !isGameEntryName(name);
}
