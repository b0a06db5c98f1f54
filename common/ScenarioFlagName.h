#pragma once
// isScenarioFlagName: whether a scenario may use a name as a flag.
//
// A scenario flag is stored as an int entry under its own name and listed in
// the space list "used_flags", which the resets walk to delete every flag. A
// name with a space would never be found in that list (it grows on every set
// and survives the resets), and a name that is one of the game's own entries
// ("option_setting", "player_opens", ...) would be deleted by the resets
// with the options or albums it holds. So a flag name is one or more ASCII
// letters, digits and underscores, and none of the game's entry names (nor
// one of the per-kind share names, "last_shared_time_..." and
// "left_share_present..."). The stored format is unchanged.
//
// Every place that sets a flag refuses other names: GameApplication::
// addUsedFlag, and the scenario's "set_flag" command, which calls this
// before it writes the flag's value. The content checker uses it too.
// A pure function; any thread.
#include <string>

[[nodiscard]] bool isScenarioFlagName(const std::string& name);
