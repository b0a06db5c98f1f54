/*
 * Checks the save accessors of GameApplication against the raw entries of a real SaveStore, which
 * pins the key names and the stored form as well as the values. A test either writes through an
 * accessor and reads the raw key, or plants a raw value and asks the accessor; the fixture gives
 * it a fresh store. The tests of the daily present also move engine::Clock, because the answer
 * depends on the stored time, the present time and the local date. The last tests tie the rule for
 * flag names to resetData, which deletes the entries of the flags listed in used_flags. A changed
 * key name would leave the values of existing saves unread.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/GameApplication.h"
#include "common/ScenarioFlagName.h"
#include "engine/core/Clock.h"
#include "tests/common/SaveFixture.h"

using engine::Json;

namespace {

using SaveAccessors = SaveFixture;

TEST_F(SaveAccessors, AFreshInstallReadsAsDefaults) {
    EXPECT_EQ(GameApplication::getLeftSharePresentCnt("stage"), 10);
    EXPECT_TRUE(GameApplication::checkTodaySharedNotYet("stage"));
    // An absent entry reads as an empty object, whereas an entry that does not parse reads as
    // null, as BrokenJsonEntriesReadAsAFreshInstall expects. Code that tests for null alone will
    // not notice a fresh install.
    EXPECT_EQ(GameApplication::getStagingBossJson(), Json(Json::object{}));
    EXPECT_TRUE(GameApplication::getOptionSettingJson().empty());
    EXPECT_EQ(GameApplication::getStagingMobs(), "");
    EXPECT_EQ(GameApplication::getLastMobGenTime(), 0);
    EXPECT_EQ(GameApplication::getLastFeverTime(), 0);
    EXPECT_FALSE(GameApplication::checkSharedFlag("evol_1"));
}

TEST_F(SaveAccessors, EachWritesItsOwnKey) {
    // All values are written before the first one is checked, so two accessors sharing a key would
    // overwrite each other and show up below.
    GameApplication::updateNowPlayJson("json/Stage/tutorial.json");
    GameApplication::setStagingMobs(" 3 7 12");
    GameApplication::setLastMobGenTime(1700000000);
    GameApplication::setLastFeverTime(1700000015);
    GameApplication::setLeftSharePresentCnt("stage", 4);
    GameApplication::setTodayShared("stage");
    GameApplication::addSharedFlag("evol_2");
    GameApplication::addUsedFlag("met_boss");
    GameApplication::setOptionSettingJson({{"se_onoff", false}});
    GameApplication::setStagingBossJson({{"boss_list", Json::array{Json::object{{"model_id", 901}}}}});

    // The defaults "?" and -1 are values that were not written above, so an absent key appears as
    // a mismatch.
    EXPECT_EQ(store().getStringForKey("System_Save_now_json", "?"), "json/Stage/tutorial.json");
    EXPECT_EQ(store().getStringForKey("System_Save_staging_mobs", "?"), " 3 7 12");
    EXPECT_EQ(store().getIntegerForKey("System_Save_last_mob_gen", -1), 1700000000);
    EXPECT_EQ(store().getIntegerForKey("System_Save_last_fever", -1), 1700000015);
    // This key joins the kind without a separator, while the share time below puts an underscore
    // before it. Both spellings are the stored format.
    EXPECT_EQ(store().getIntegerForKey("System_Save_left_share_presentstage", -1), 4);
    EXPECT_EQ(store().getInteger64ForKey("System_Save_last_shared_time_stage", -1),
              engine::Clock::nowSeconds());
    // Lists are kept as text with a space in front of each name, so even a single name starts with
    // one.
    EXPECT_EQ(store().getStringForKey("System_Save_shared_list", "?"), " evol_2");
    EXPECT_EQ(store().getStringForKey("System_Save_used_flags", "?"), " met_boss");
    EXPECT_EQ(store().getStringForKey("System_Save_option_setting", "?"), R"({"se_onoff":false})");
    EXPECT_EQ(store().getStringForKey("System_Save_staging_boss_json", "?"),
              R"({"boss_list":[{"model_id":901}]})");
    // And read back through the accessors.
    EXPECT_EQ(GameApplication::getStagingMobs(), " 3 7 12");
    EXPECT_EQ(GameApplication::getLastMobGenTime(), 1700000000);
    EXPECT_EQ(GameApplication::getLastFeverTime(), 1700000015);
    EXPECT_EQ(GameApplication::getLeftSharePresentCnt("stage"), 4);
    EXPECT_EQ(GameApplication::getStagingBossJson()["boss_list"][0]["model_id"].int_value(), 901);
    EXPECT_EQ(GameApplication::getOptionSettingJson().at("se_onoff"), Json(false));
}

TEST_F(SaveAccessors, BrokenJsonEntriesReadAsAFreshInstall) {
    store().setStringForKey("System_Save_staging_boss_json", "{\"boss_list\": [");
    // Valid JSON of the wrong type: options must be an object, so an array counts as nothing
    // stored.
    store().setStringForKey("System_Save_option_setting", "[true]");
    EXPECT_TRUE(GameApplication::getStagingBossJson().is_null());
    EXPECT_TRUE(GameApplication::getOptionSettingJson().empty());
    store().setStringForKey("System_Save_option_setting", "not json");
    EXPECT_TRUE(GameApplication::getOptionSettingJson().empty());
}

// The two lists follow different rules: a used flag already listed is not added again, while a
// shared flag is appended on each call. Both ignore an empty name, which would otherwise leave a
// bare space in the text.
TEST_F(SaveAccessors, UsedFlagsAreListedOnceSharedFlagsEveryTime) {
    GameApplication::addUsedFlag("a");
    GameApplication::addUsedFlag("a");
    GameApplication::addUsedFlag("");
    GameApplication::addUsedFlag("b");
    EXPECT_EQ(store().getStringForKey("System_Save_used_flags", ""), " a b");

    GameApplication::addSharedFlag("a");
    GameApplication::addSharedFlag("a");
    GameApplication::addSharedFlag("");
    EXPECT_EQ(store().getStringForKey("System_Save_shared_list", ""), " a a");
}

// A plain text search would find "ab" inside " abc"; only a whole name between spaces may match.
// Doubled spaces do no harm, and an empty name is never found, even in a list that is a single
// space.
TEST_F(SaveAccessors, CheckSharedFlagMatchesWholeNamesOnly) {
    struct Case {
        const char* list;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {" a b", "ab", false}, {" abc", "ab", false}, {" a b", "b", true},
        {" a  b", "b", true},  {"", "", false},       {" ", "", false},
    };
    for (const Case& c : cases) {
        store().setStringForKey("System_Save_shared_list", c.list);
        EXPECT_EQ(GameApplication::checkSharedFlag(c.name), c.found)
            << "'" << c.list << "' / '" << c.name << "'";
    }
}

TEST_F(SaveAccessors, OnlyTheStageKindHasSharePresents) {
    // Time 0 lies long before today, so the date alone would allow a present. The false that
    // follows therefore comes from the kind.
    store().setIntegerForKey("System_Save_last_shared_time_evol", 0);
    EXPECT_FALSE(GameApplication::checkTodaySharedNotYet("evol"));
    GameApplication::setTodayShared("toku");
    EXPECT_FALSE(has("System_Save_last_shared_time_toku"));
    // A share of another kind must not use up the present of the stage kind.
    EXPECT_FALSE(has("System_Save_last_shared_time_stage"));
}

// The harness runs at UTC+9; each row stamps a share and then asks at a
// later (or earlier) moment whether today's present is still to be earned.
TEST_F(SaveAccessors, ADailyPresentFollowsTheLocalCalendarDate) {
    // 1767225600 is 2026-01-01 00:00 UTC. Midnight at UTC+9 comes nine hours earlier, and one day
    // more leads to 2 January.
    const std::int64_t localMidnight = 1767225600 - 9 * 3600 + 24 * 3600;  // 2026-01-02 00:00 at UTC+9
    struct Case {
        const char* what;
        std::int64_t sharedAt, askedAt;
        bool notYet;
    };
    // The date decides, not the time passed: two minutes across midnight open the present again,
    // almost twenty hours within one date do not. The third row ends on 2 January 2027, which a
    // comparison of day and month without the year would take for the same date.
    const Case cases[] = {
        {"23:59 then 00:01", localMidnight - 60, localMidnight + 60, true},
        {"same date", localMidnight + 60, localMidnight + 3600 * 20, false},
        {"a year later on the same day and month", localMidnight, localMidnight + 365 * 86400, true},
        {"stored time in the future", localMidnight + 3600, localMidnight, false},
    };
    for (const Case& c : cases) {
        // The clock is set twice per row because setTodayShared stamps the current time and the
        // check reads the clock again. Each stamp replaces that of the row before.
        engine::Clock::setNowForTesting(double(c.sharedAt));
        GameApplication::setTodayShared("stage");
        engine::Clock::setNowForTesting(double(c.askedAt));
        EXPECT_EQ(GameApplication::checkTodaySharedNotYet("stage"), c.notYet) << c.what;
    }
}

// now - stored was computed unchecked: an extreme stored time overflowed.
TEST_F(SaveAccessors, AnExtremeStoredShareTimeNeitherOverflowsNorGivesAPresentTwice) {
    struct Case {
        const char* what;
        std::int64_t stored;
        bool notYet;
    };
    // With a positive now, subtracting the smallest 64-bit time passes the largest one, which is
    // undefined for signed integers. A stored time after now gives no present, however far ahead
    // it lies, and a time before 1970 is simply an earlier day.
    const Case cases[] = {
        {"the smallest 64-bit time", std::numeric_limits<std::int64_t>::min(), true},
        {"the largest 64-bit time", std::numeric_limits<std::int64_t>::max(), false},
        {"a time before the epoch", -86400, true},
    };
    for (const Case& c : cases) {
        // Written as a raw entry, because setTodayShared can stamp only what the clock shows.
        store().setIntegerForKey("System_Save_last_shared_time_stage", c.stored);
        EXPECT_EQ(GameApplication::checkTodaySharedNotYet("stage"), c.notYet) << c.what;
    }
}

// A flag is stored under the same "System_Save_" prefix as the game's own entries, so a flag
// called option_setting would be the options entry itself. That is why names of entries are
// refused, including those with a kind attached such as left_share_presentstage. Letters means
// ASCII letters: the kana is valid UTF-8 and still refused.
TEST(ScenarioFlagName, LettersDigitsAndUnderscoresThatNameNoSaveEntry) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"met_mira", true},
        {"route", true},
        {"Flag_2", true},
        {"", false},
        {"met mira", false},
        {"route\t", false},
        {"met-mira", false},
        {"\xe3\x81\x82", false},
        {"option_setting", false},
        {"player_opens", false},
        {"used_flags", false},
        {"flag_default_name", false},
        {"velmira", false},
        {"item_holds", false},
        {"last_shared_time_stage", false},
        {"left_share_presentstage", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isScenarioFlagName(c.name), c.valid) << "\"" << c.name << "\"";
}

// A flag named like a save entry was deleted by the resets with the entry
// (the options here); one with a space grew used_flags on every set.
TEST_F(SaveAccessors, AFlagNamedLikeASaveEntryOrWithASpaceIsNeverRegistered) {
    GameApplication::setOptionSettingJson({{"se_onoff", false}});
    GameApplication::addUsedFlag("option_setting");
    GameApplication::addUsedFlag("met mira");
    GameApplication::addUsedFlag("met mira");
    GameApplication::addUsedFlag("met_mira");
    EXPECT_EQ(store().getStringForKey("System_Save_used_flags", ""), " met_mira");
    // Had "option_setting" been listed in used_flags, this reset would delete the options stored
    // above.
    GameApplication::resetData();
    EXPECT_FALSE(GameApplication::getOptionSettingJson().at("se_onoff").bool_value());
}

}  // namespace
