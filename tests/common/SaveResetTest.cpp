/*
 * Pins which save entries each of the three resets deletes, with one table of keys that serves
 * both to fill the store and to say what must be gone. The tests fill the keys, run a reset and
 * then look mostly at whether raw keys are present, not at their values. The last one repeats fill
 * and reset in a child process, kills it at random moments and reopens the store, to show that a
 * reset reaches the disk as one step. A new save key needs a row in the table, with the letters of
 * the resets that delete it, to be covered.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>

#include "common/GameApplication.h"
#include "tests/common/SaveFixture.h"

namespace {

// Every key the game keeps, and which reset clears it: R resetData, E
// endingReset, D debugReset. "flag_met_boss" and "flag_route_b" are scenario
// flags listed in used_flags; "flag_unlisted" was never registered.
struct KeyRow {
    const char* key;
    // Chooses the setter that fills the key: text when true, a number otherwise.
    bool isString;
    // Holds the letter of each reset that deletes the key; empty when the entry outlives all
    // three.
    const char* clearedBy;
};
// flag_unlisted survives resetData and endingReset because they find scenario flags through the
// list in used_flags, not by their prefix.
const KeyRow kKeys[] = {
    {"System_Save_PLAYER_FAMILY_NAME", true, "R"},
    {"System_Save_PLAYER_NAME", true, "R"},
    {"System_Save_flag_default_name", false, "R"},
    {"System_Save_velmira", false, "RE"},
    {"System_Save_attr_pure", false, "RE"},
    {"System_Save_attr_gyaru", false, "RE"},
    {"System_Save_attr_subcul", false, "RE"},
    {"System_Save_now_json", true, "RE"},
    {"System_Save_staging_mobs", true, "RE"},
    {"System_Save_staging_boss_json", true, "RE"},
    {"System_Save_staging_evolution", true, "RE"},
    {"System_Save_last_mob_gen", false, "RE"},
    {"System_Save_last_fever", false, "R"},
    {"System_Save_used_flags", true, "RE"},
    {"System_Save_flag_met_boss", false, "RE"},
    {"System_Save_flag_route_b", false, "RE"},
    {"System_Save_flag_unlisted", false, ""},
    {"System_Save_player_opens", true, "D"},
    {"System_Save_enemy_opens", true, "D"},
    {"System_Save_story_opens", true, "D"},
    {"System_Save_item_holds", true, "D"},
    {"System_Save_shared_list", true, "D"},
    {"System_Save_last_shared_time_stage", false, "ED"},
    {"System_Save_left_share_presentstage", false, "ED"},
    {"System_Save_option_setting", true, ""},
};

void fillEveryKey(engine::SaveStore& store) {
    for (const KeyRow& row : kKeys) {
        if (row.isString) {
            store.setStringForKey(row.key, "x");
        } else {
            store.setIntegerForKey(row.key, 7);
        }
    }
    // Has to come after the loop, which has just stored "x" under this key. Without the two names
    // the resets could not find those flag entries, and their rows would fail.
    store.setStringForKey("System_Save_used_flags", " flag_met_boss flag_route_b");
}

using SaveResets = SaveFixture;

// The store is filled again before each reset, so what the one before deleted is back. The check
// works both ways: a key left behind fails, and so does a key that vanished without its letter in
// the row.
TEST_F(SaveResets, EachResetClearsExactlyItsKeys) {
    struct Reset {
        char letter;
        std::function<void()> run;
    };
    const Reset resets[] = {
        {'R', GameApplication::resetData},
        {'E', GameApplication::endingReset},
        {'D', GameApplication::debugReset},
    };
    for (const Reset& reset : resets) {
        fillEveryKey(store());
        reset.run();
        for (const KeyRow& row : kKeys) {
            const bool cleared = std::string(row.clearedBy).find(reset.letter) != std::string::npos;
            EXPECT_EQ(has(row.key), !cleared) << reset.letter << " " << row.key;
        }
    }
}

TEST_F(SaveResets, AfterTheEndingResetANewPlaythroughStartsClean) {
    fillEveryKey(store());
    // Having no presents left is a state the next playthrough must not inherit; with the entry
    // gone, the getter falls back to its default of 10.
    GameApplication::setLeftSharePresentCnt("stage", 0);
    GameApplication::endingReset();
    EXPECT_EQ(GameApplication::getLeftSharePresentCnt("stage"), 10);
    EXPECT_TRUE(GameApplication::checkTodaySharedNotYet("stage"));
    EXPECT_EQ(GameApplication::getStagingBossJson(), engine::Json(engine::Json::object{}));
    // The player's name and the last fever time carry no E in the table, so they keep the filled
    // values "x" and 7.
    EXPECT_EQ(store().getStringForKey("System_Save_PLAYER_NAME", ""), "x");
    EXPECT_EQ(GameApplication::getLastFeverTime(), 7);
}

TEST_F(SaveResets, ResetsSurviveARestart) {
    fillEveryKey(store());
    GameApplication::resetData();
    // Opening the same folder again reads the entries back from disk, so a reset that changed only
    // memory would be found out. The options entry then proves that the reopened store is not just
    // empty.
    engine::SaveStore::open(harness.writablePath());
    EXPECT_FALSE(has("System_Save_velmira"));
    EXPECT_TRUE(has("System_Save_option_setting"));
}

// A reset killed half way must not leave a save that no playthrough can
// reach. A child fills the store and resets it, again and again, and is
// killed at random moments; afterwards the keys of that reset are either
// all there or all gone.
TEST_F(SaveResets, AKillDuringAResetLeavesAllOrNoneOfItsKeys) {
    const std::string folder = harness.writablePath() + "crash/";
    // The fixed seed repeats the same delays in each run, though what the child is doing when the
    // signal comes still varies with the speed of the machine.
    std::mt19937 random(20260101);
    int partial = 0;
    for (int round = 0; round < 25; ++round) {
        // The parent gives up its store before the fork, so that the two processes never work
        // through the same open one. It opens the folder again only once the child is dead.
        engine::SaveStore::destroyInstance();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // _exit ends the child without running the exit handlers of the copied test program.
            // Codes 2 and 3 tell a store that would not open from a loop that ran to its end, and
            // the parent's WIFSIGNALED check rejects both.
            if (!engine::SaveStore::open(folder)) _exit(2);
            for (int i = 0; i < 1000000; ++i) {
                // The fill is one group too, so only the reset can tear the keys apart.
                engine::SaveStore::getInstance().runInTransaction(
                    [] { fillEveryKey(engine::SaveStore::getInstance()); });
                GameApplication::resetData();
            }
            _exit(3);
        }
        // Waits between 2 and 30 milliseconds. A kill that comes before the first fill is fine
        // too, since a store with none of the keys counts as whole.
        usleep(useconds_t(std::uniform_int_distribution<int>(2000, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Collects the child and also makes sure that it no longer writes to the folder opened
        // next.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);

        engine::SaveStore::open(folder);
        int present = 0, total = 0;
        for (const KeyRow& row : kKeys) {
            // Keys that resetData leaves alone stay present after a complete reset and would look
            // like half of one.
            if (std::string(row.clearedBy).find('R') == std::string::npos) continue;
            ++total;
            present += has(row.key) ? 1 : 0;
        }
        if (present != 0 && present != total) ++partial;
        EXPECT_TRUE(present == 0 || present == total)
            << "round " << round << ": " << present << " of " << total;
    }
    EXPECT_EQ(partial, 0);
}

}  // namespace
