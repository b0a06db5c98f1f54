// GameApplication's save accessors and resets.
#include <functional>
#include <initializer_list>

#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "common/ItemHoldingsHook.h"
#include "common/SaveKeys.h"
#include "common/ScenarioFlagName.h"
#include "engine/core/Clock.h"
#include "engine/io/SaveStore.h"

using engine::Json;
using engine::SaveStore;

namespace {

SaveStore& store() {
    return SaveStore::getInstance();
}

// The name goes through SaveKeys::key here, just as in writeString and deleteNames; an entry
// written or deleted under the bare name would not be the one read here.
std::string readString(const char* name, const std::string& fallback) {
    return store().getStringForKey(SaveKeys::key(name), fallback);
}

void writeString(const char* name, const std::string& value) {
    store().setStringForKey(SaveKeys::key(name), value);
}

// Matches whole pieces, so the list " boss12 boss" holds "boss" but not "boss1". Empty pieces,
// which the leading space of a list produces, are skipped, so an empty name is never found.
bool spaceListContains(const std::string& list, const std::string& name) {
    for (const std::string& piece : stringParse(list, " ")) {
        if (!piece.empty() && piece == name) return true;
    }
    return false;
}

void deleteNames(std::initializer_list<const char*> names) {
    for (const char* name : names) store().deleteValueForKey(SaveKeys::key(name));
}

// Every flag a scenario ever set is listed in used_flags; the reset forgets the
// flags first and the list last, so a list never names fewer flags than exist.
void deleteUsedFlags() {
    // stringParse returns copies of the names, so deleting entries while walking them does not
    // disturb the walk. With no list stored, the fallback "" yields one empty piece, which is
    // skipped.
    for (const std::string& name : stringParse(readString(SaveKeys::USED_FLAGS, ""), " ")) {
        if (!name.empty()) store().deleteValueForKey(SaveKeys::key(name));
    }
    deleteNames({SaveKeys::USED_FLAGS});
}

// Once both are gone the getters fall back: checkTodaySharedNotYet reads time 0, whose date is
// long past, and answers true, and getLeftSharePresentCnt gives kDefaultLeftSharePresent.
void deleteStageShareRecords() {
    store().deleteValueForKey(SaveKeys::key(SaveKeys::lastSharedTime(SaveKeys::SHARE_KIND_STAGE)));
    store().deleteValueForKey(SaveKeys::key(SaveKeys::leftSharePresent(SaveKeys::SHARE_KIND_STAGE)));
}

// A reset interrupted half way would leave a save no playthrough can reach
// (scores gone but the stage still recorded, flags without their list), so
// each reset is one group that commits whole or not at all.
void runReset(const std::function<void()>& deletes) {
    store().runInTransaction([&] {
        deletes();
        store().flush();
    });
}

}  // namespace

// Writes the new path and drops a staged evolution in one transaction, so the save cannot pair the
// new file with an evolution staged during the previous one. The path is not compared with the
// stored one, so setting the same file again drops the evolution too.
void GameApplication::updateNowPlayJson(const std::string& path) {
    store().runInTransaction([&] {
        writeString(SaveKeys::NOW_JSON, path);
        // An evolution waits only for the file that was in play when it was
        // stored; play that has moved on has left it behind.
        if (!readString(SaveKeys::STAGING_EVOLUTION, "").empty()) {
            store().deleteValueForKey(SaveKeys::key(SaveKeys::STAGING_EVOLUTION));
        }
    });
    store().flush();
}

// The list is stored as given, and there is no flush here, unlike in setStagingBossJson.
void GameApplication::setStagingMobs(const std::string& list) {
    writeString(SaveKeys::STAGING_MOBS, list);
}

std::string GameApplication::getStagingMobs() {
    return readString(SaveKeys::STAGING_MOBS, "");
}

void GameApplication::setStagingBossJson(JsonMap object) {
    writeString(SaveKeys::STAGING_BOSS_JSON, Json(std::move(object)).dump());
    store().flush();
}

// With nothing stored this parses "{}" and gives an empty object, whereas getStagingEvolution
// gives the null value in the same case.
Json GameApplication::getStagingBossJson() {
    return Json::parse(readString(SaveKeys::STAGING_BOSS_JSON, "{}"));
}

void GameApplication::setLastMobGenTime(int secondsSinceEpoch) {
    store().setIntegerForKey(SaveKeys::key(SaveKeys::LAST_MOB_GEN), secondsSinceEpoch);
}

// Stores one pending evolution; a second call overwrites the first. The entry lasts until
// updateNowPlayJson, resetData or endingReset deletes it, so it must be set after the path it
// belongs to.
void GameApplication::setStagingEvolution(int currentModelId, int targetModelId,
                                          const std::string& clearScript) {
    const Json::object evolution{{"model_id", Json(currentModelId)},
                                 {"evol_id", Json(targetModelId)},
                                 {"clear_script", Json(clearScript)}};
    writeString(SaveKeys::STAGING_EVOLUTION, Json(evolution).dump());
    store().flush();
}

// The null value means that no evolution is staged. Empty text is tested first, so that case does
// not depend on how the parser treats it.
Json GameApplication::getStagingEvolution() {
    const std::string text = readString(SaveKeys::STAGING_EVOLUTION, "");
    return text.empty() ? Json() : Json::parse(text);
}

// Gives 0 when no time is stored, as it is after resetData or endingReset.
int GameApplication::getLastMobGenTime() {
    return store().getIntegerForKey(SaveKeys::key(SaveKeys::LAST_MOB_GEN), 0);
}

// Flushed at once, unlike the mob time. resetData deletes this entry but endingReset keeps it, so
// the time carries over into the playthrough after an ending.
void GameApplication::setLastFeverTime(int secondsSinceEpoch) {
    store().setIntegerForKey(SaveKeys::key(SaveKeys::LAST_FEVER), secondsSinceEpoch);
    store().flush();
}

int GameApplication::getLastFeverTime() {
    return store().getIntegerForKey(SaveKeys::key(SaveKeys::LAST_FEVER), 0);
}

// Compares local calendar dates, not elapsed hours: a share at 23:59 counts as yesterday's two
// minutes later. Only the stage kind is tracked, and other kinds answer false, as if already
// shared. A missing record reads as 0, the epoch, so the first share is still open.
bool GameApplication::checkTodaySharedNotYet(std::string kind) {
    if (kind != SaveKeys::SHARE_KIND_STAGE) return false;
    const std::int64_t last = store().getInteger64ForKey(SaveKeys::key(SaveKeys::lastSharedTime(kind)), 0);
    const std::int64_t now = engine::Clock::nowSeconds();
    // The stored time is data and may hold any value: compare, never subtract.
    if (last > now) return false;
    // No share was made before the epoch, so nothing has been earned today.
    if (last < 0) return true;
    const engine::CalendarDate lastDate = engine::Clock::localDateOf(last);
    const engine::CalendarDate today = engine::Clock::localDateOf(now);
    // All three parts are needed: 5 March and 5 April agree on the day, and the same date a year
    // apart agrees on day and month.
    return lastDate.day != today.day || lastDate.month != today.month || lastDate.year != today.year;
}

void GameApplication::setTodayShared(std::string kind) {
    if (kind != SaveKeys::SHARE_KIND_STAGE) return;
    store().setIntegerForKey(SaveKeys::key(SaveKeys::lastSharedTime(kind)), engine::Clock::nowSeconds());
}

void GameApplication::setLeftSharePresentCnt(std::string kind, int count) {
    store().setIntegerForKey(SaveKeys::key(SaveKeys::leftSharePresent(kind)), count);
}

// The default applies until setLeftSharePresentCnt has stored a count, and again after endingReset
// or debugReset deletes it.
int GameApplication::getLeftSharePresentCnt(std::string kind) {
    return store().getIntegerForKey(SaveKeys::key(SaveKeys::leftSharePresent(kind)),
                                    SaveKeys::kDefaultLeftSharePresent);
}

// Appends without looking for a duplicate, which does no harm because checkSharedFlag asks only
// whether the name is present. The first name gives " name" with a leading space, which the split
// turns into an empty piece. A name must not contain a space, or it would be read back as two.
void GameApplication::addSharedFlag(std::string name) {
    if (name.empty()) return;
    writeString(SaveKeys::SHARED_LIST,
                MakeStringCombine(3, readString(SaveKeys::SHARED_LIST, "").c_str(), " ", name.c_str()));
}

bool GameApplication::checkSharedFlag(std::string name) {
    if (name.empty()) return false;
    return spaceListContains(readString(SaveKeys::SHARED_LIST, ""), name);
}

// Keeps the list that deleteUsedFlags works from. A reset deletes the entry of every name found
// here, so the name check matters: a listed name that is not a flag would lose its own save entry.
// Names already present are not added again, so the list does not grow each time a flag is set.
void GameApplication::addUsedFlag(const std::string& name) {
    if (!isScenarioFlagName(name)) return;
    const std::string list = readString(SaveKeys::USED_FLAGS, "");
    if (spaceListContains(list, name)) return;
    writeString(SaveKeys::USED_FLAGS, MakeStringCombine(3, list.c_str(), " ", name.c_str()));
}

// Gives an empty map both when nothing is stored and when the stored text does not parse to an
// object, so callers need not tell the two apart.
GameApplication::JsonMap GameApplication::getOptionSettingJson() {
    const Json options = Json::parse(readString(SaveKeys::OPTION_SETTING, "{}"));
    if (!options.is_object()) return {};
    return options.object_items();
}

// Replaces the whole entry, so members absent from options are lost. To change one option, start
// from the map getOptionSettingJson returns.
void GameApplication::setOptionSettingJson(JsonMap options) {
    writeString(SaveKeys::OPTION_SETTING, Json(std::move(options)).dump());
    store().flush();
}

// Clears the player's names along with the playthrough and its flags. Item holdings, opened
// entries, read lines, the shared list, the stage share records and the option settings stay.
void GameApplication::resetData() {
    runReset([] {
        deleteNames({SaveKeys::PLAYER_FAMILY_NAME, SaveKeys::PLAYER_NAME, SaveKeys::VELMIRA,
                     SaveKeys::ATTR_PURE, SaveKeys::ATTR_GYARU, SaveKeys::ATTR_SUBCUL, SaveKeys::NOW_JSON,
                     SaveKeys::STAGING_MOBS, SaveKeys::STAGING_BOSS_JSON, SaveKeys::LAST_MOB_GEN,
                     SaveKeys::LAST_FEVER, SaveKeys::FLAG_DEFAULT_NAME, SaveKeys::STAGING_EVOLUTION});
        deleteUsedFlags();
    });
}

// Clears the playthrough for another run but keeps the player's names, FLAG_DEFAULT_NAME and
// LAST_FEVER, which resetData deletes. It also clears the stage share records, which resetData
// leaves. A new save key for playthrough state belongs in both lists.
void GameApplication::endingReset() {
    runReset([] {
        deleteNames({SaveKeys::VELMIRA, SaveKeys::ATTR_PURE, SaveKeys::ATTR_GYARU, SaveKeys::ATTR_SUBCUL,
                     SaveKeys::NOW_JSON, SaveKeys::STAGING_MOBS, SaveKeys::STAGING_BOSS_JSON,
                     SaveKeys::LAST_MOB_GEN, SaveKeys::STAGING_EVOLUTION});
        deleteUsedFlags();
        deleteStageShareRecords();
    });
}

// Removes what builds up across playthroughs, most of which the other two resets leave alone. The
// playthrough in progress, its flags and the option settings are untouched.
void GameApplication::debugReset() {
    runReset([] {
        deleteNames({SaveKeys::PLAYER_OPENS, SaveKeys::ENEMY_OPENS, SaveKeys::STORY_OPENS,
                     SaveKeys::ITEM_HOLDS, SaveKeys::READ_LINES});
        deleteStageShareRecords();
        deleteNames({SaveKeys::SHARED_LIST});
    });
    // The holdings in memory follow the store once the deletion is final.
    ItemHoldingsHook::reload();
}
