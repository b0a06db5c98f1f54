/*
 * Joins fixed prefixes with a caller's name or kind.
 */
#include "common/SaveKeys.h"

#include "common/GameUtil.h"

namespace SaveKeys {

std::string key(const std::string& name) {
    return MakeStringCombine(2, kPrefix, name.c_str());
}

// Gives an entry name, still without kPrefix: the kind stage gives last_shared_time_stage.
std::string lastSharedTime(const std::string& kind) {
    return MakeStringCombine(2, LAST_SHARED_TIME_PREFIX, kind.c_str());
}

std::string leftSharePresent(const std::string& kind) {
    return MakeStringCombine(2, LEFT_SHARE_PRESENT_PREFIX, kind.c_str());
}

}  // namespace SaveKeys
