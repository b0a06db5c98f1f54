#pragma once
// SaveKeys: the names of every entry the game keeps in the SaveStore, and the
// one place that turns a name into a store key ("System_Save_" + name).
//
// Each entry belongs to one accessor (named beside it); nobody else reads or
// writes it. Types: int = integer entry, str = string entry. "Space list"
// means a string of entries each preceded by one space, split with
// stringParse and read without the empty pieces.
#include <string>

namespace SaveKeys {

inline constexpr const char* kPrefix = "System_Save_";

// The store key for an entry name: kPrefix + name.
[[nodiscard]] std::string key(const std::string& name);

// The player's names as typed (str, ""); flag_default_name is 1 when they are
// the default names (int, 0). Name input and dialogue text substitution.
inline constexpr const char* PLAYER_FAMILY_NAME = "PLAYER_FAMILY_NAME";
inline constexpr const char* PLAYER_NAME = "PLAYER_NAME";
inline constexpr const char* FLAG_DEFAULT_NAME = "flag_default_name";

// The main score and the three attribute scores (int, 0). PlayerManager.
inline constexpr const char* VELMIRA = "velmira";
inline constexpr const char* ATTR_PURE = "attr_pure";
inline constexpr const char* ATTR_GYARU = "attr_gyaru";
inline constexpr const char* ATTR_SUBCUL = "attr_subcul";

// Resource path of the stage or scenario in play (str, ""). GameApplication.
inline constexpr const char* NOW_JSON = "now_json";
// Space list of the model ids of the mobs on the stage (str, ""). GameApplication.
inline constexpr const char* STAGING_MOBS = "staging_mobs";
// JSON object text {"boss_list": [...]} (str, "{}"). GameApplication.
inline constexpr const char* STAGING_BOSS_JSON = "staging_boss_json";
// Seconds since the epoch of the last mob generation, 0 = none (int, 0).
inline constexpr const char* LAST_MOB_GEN = "last_mob_gen";
// Seconds since the epoch when the current fever ends or the last one ended (int, 0).
inline constexpr const char* LAST_FEVER = "last_fever";
// The evolution a stage clear handed over to, until it hands over to the
// clear scenario: JSON object text {"model_id": the form before, "evol_id":
// the new form, "clear_script": the scenario that follows} (str, absent).
// The title resumes the evolution while now_json still names that scenario.
// GameApplication.
inline constexpr const char* STAGING_EVOLUTION = "staging_evolution";
// Space list of every scenario flag name ever set (str, ""). Each flag's value
// is an int entry under the flag's own name (default 0).
inline constexpr const char* USED_FLAGS = "used_flags";

// Space lists of the opened player forms, mobs and stories (str, ""). The albums.
inline constexpr const char* PLAYER_OPENS = "player_opens";
inline constexpr const char* ENEMY_OPENS = "enemy_opens";
inline constexpr const char* STORY_OPENS = "story_opens";
// The story steps already read, by scenario file (str, ""). ReadLines.
inline constexpr const char* READ_LINES = "read_lines";
// Each held item id followed by one space, ascending (str, ""). ItemManager.
inline constexpr const char* ITEM_HOLDS = "item_holds";
// Space list of the one-off shares already made (str, ""). GameApplication.
inline constexpr const char* SHARED_LIST = "shared_list";
// Per share kind ("stage" is the only one used): the time of the last share
// that earned a present (int, 0) and the presents still to give (int, 10).
inline constexpr const char* LAST_SHARED_TIME_PREFIX = "last_shared_time_";
inline constexpr const char* LEFT_SHARE_PRESENT_PREFIX = "left_share_present";
inline constexpr const char* SHARE_KIND_STAGE = "stage";
inline constexpr int kDefaultLeftSharePresent = 10;
// JSON object text with the bools "bgm_onoff", "se_onoff", "push_onoff"; an
// absent member means on (str, "{}"). The settings screen. The story's
// "text_speed" and "auto_speed" are members too (StoryOptions).
inline constexpr const char* OPTION_SETTING = "option_setting";

// "last_shared_time_" + kind and "left_share_present" + kind (no separator).
[[nodiscard]] std::string lastSharedTime(const std::string& kind);
[[nodiscard]] std::string leftSharePresent(const std::string& kind);

}  // namespace SaveKeys
