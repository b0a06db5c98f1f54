/*
 * Runs the process-wide SaveStore against real SQLite files in a temporary folder and checks the
 * results through its own getters, after a reopen, or through a second connection to the same
 * file. The fixture opens the store before each test. A test that needs other options, files or
 * folders must first destroy the instance and then call open again. The tests of the background
 * worker look at a copy of the main database file, because an ordinary connection would read the
 * log as well and hide a checkpoint that did nothing. Teardown drops the shared state, so one
 * test's store, folder or clock does not reach the next.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveStore.h"
#include "tests/engine/io/OutsideConnection.h"
#include "tests/support/TempDir.h"

using engine::SaveEntry;
using engine::SaveStore;
using testing_support::OutsideConnection;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// The schema as docs/save-store.md gives it to outside tools.
constexpr const char* kDocumentedSchema =
    "CREATE TABLE entries ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") STRICT, WITHOUT ROWID;";

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so a caller that must tell absent from empty checks for existence first.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveStoreTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs on a store
    // that did not open.
    void SetUp() override { ASSERT_TRUE(SaveStore::open(folder())); }
    // Runs even when a test stops early at a failed ASSERT, so the clock set by the broken-store
    // test is put back here and not in the test.
    void TearDown() override {
        SaveStore::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Clock::reset();
    }
    // Fetch the store afresh after each destroyInstance, since an older reference dangles. Without
    // an open in between, this call makes a store itself, in the writable folder or in memory, and
    // not in folder().
    static SaveStore& store() { return SaveStore::getInstance(); }
    // Names are joined by plain concatenation, so dir.path() has to end in a slash and this result
    // must too.
    std::string folder() const { return dir.path() + "data/"; }
    std::string dbPath() const { return folder() + SaveStore::kFileName; }
    // Closing first makes later reads come from disk and not from the object that wrote. A failed
    // ASSERT here leaves only this helper; the calling test carries on.
    void reopen() {
        SaveStore::destroyInstance();
        ASSERT_TRUE(SaveStore::open(folder()));
    }
    // The row count of the database file alone, without its log, polled until
    // it reads `expected` (the deadline only stops a hang). Only a checkpoint
    // puts rows into that file, so this shows whether the worker did it.
    std::string rowsInTheDatabaseFileOnceThereAre(const std::string& expected) const {
        const std::string copy = dir.path() + "copy.db";
        std::string rows;
        // The steady clock does not follow changes of the system time, so the limit stays 20 real
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (rows != expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // copy_file refuses to overwrite an existing target, so the last round's copy has to
            // go first. Removing a file that is not there is no error, which covers the first
            // round.
            fs::remove(copy);
            fs::copy_file(dbPath(), copy);
            try {
                // The connection is a temporary and closes at the end of this statement, before
                // the next round deletes the copy.
                rows = OutsideConnection(copy).query("SELECT count(*) FROM entries");
            } catch (const std::exception&) {
                rows.clear();  // copied in the middle of a checkpoint; try again
            }
        }
        // After a timeout this is the last count read, or empty if that read failed, so the
        // caller's EXPECT_EQ shows how far the worker got.
        return rows;
    }

    // Destroyed with the fixture object, after TearDown has closed the store, so the folder
    // outlives the open database.
    TempDir dir;
};

TEST_F(SaveStoreTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(store().getIntegerForKey("System_Save_velmira", 0), 0);
    EXPECT_EQ(store().getIntegerForKey("System_Save_left_share_presentstage", 10), 10);
    EXPECT_EQ(store().getInteger64ForKey("missing", -5), -5);
    EXPECT_EQ(store().getStringForKey("System_Save_staging_boss_json", "{}"), "{}");
    EXPECT_EQ(store().getStringForKey("missing", ""), "");
}

TEST_F(SaveStoreTest, ValuesRoundTripExactlyAcrossAReopen) {
    // 2^40 is 1,099,511,627,776, too wide for 32 bits, so it shows that the whole path carries 64.
    const std::int64_t big = std::int64_t(1) << 40;
    // The explicit length 3 matters: built from the literal alone, the string would end at the NUL
    // and be just "a".
    const std::string withNul("a\0b", 3);
    const std::string injection = "'); DROP TABLE entries; --";
    const std::string longText(200'000, 'x');
    ASSERT_TRUE(store().setIntegerForKey("zero", 0));
    ASSERT_TRUE(store().setIntegerForKey("negative", -1));
    ASSERT_TRUE(store().setIntegerForKey("int max", INT_MAX));
    ASSERT_TRUE(store().setIntegerForKey("big", big));
    ASSERT_TRUE(store().setStringForKey("empty", ""));
    ASSERT_TRUE(store().setStringForKey("utf8", "名前 ✓"));
    ASSERT_TRUE(store().setStringForKey(withNul, withNul));
    ASSERT_TRUE(store().setStringForKey(injection, injection));
    ASSERT_TRUE(store().setStringForKey("long", longText));
    ASSERT_TRUE(store().setIntegerForKey("", 7));
    reopen();
    // The defaults from here on differ from the stored values, so a lost entry cannot pass for a
    // kept one. That is how a stored 0 or empty string is told from an absent key.
    EXPECT_EQ(store().getIntegerForKey("zero", 9), 0);
    EXPECT_EQ(store().getIntegerForKey("negative", 9), -1);
    EXPECT_EQ(store().getIntegerForKey("int max", 9), INT_MAX);
    EXPECT_EQ(store().getInteger64ForKey("big", 9), big);
    EXPECT_EQ(store().getStringForKey("empty", "default"), "");
    EXPECT_EQ(store().getStringForKey("utf8", ""), "名前 ✓");
    EXPECT_EQ(store().getStringForKey(withNul, ""), withNul);
    // Only "a\0b" was stored. Had the key been cut at its NUL on the way in, this lookup would
    // find it.
    EXPECT_EQ(store().getStringForKey("a", "not a prefix match"), "not a prefix match");
    EXPECT_EQ(store().getStringForKey(injection, ""), injection);
    EXPECT_EQ(store().getStringForKey("long", ""), longText);
    EXPECT_EQ(store().getIntegerForKey("", 0), 7);
}

// The text "42" looks like a number on purpose: a read goes by the stored type and converts
// nothing, so even this gives the default.
TEST_F(SaveStoreTest, AReadOfTheOtherTypeGivesTheDefault) {
    store().setIntegerForKey("number", 42);
    store().setStringForKey("text", "42");
    EXPECT_EQ(store().getStringForKey("number", "default"), "default");
    EXPECT_EQ(store().getIntegerForKey("text", -1), -1);
    // A write replaces the type along with the value.
    store().setStringForKey("number", "now text");
    EXPECT_EQ(store().getIntegerForKey("number", -1), -1);
    EXPECT_EQ(store().getStringForKey("number", ""), "now text");
}

TEST_F(SaveStoreTest, IntegerReadsClampToTheIntRange) {
    // The cast comes before the sum because INT_MAX + 5 would overflow an int. The stored
    // 2147483652 must read as 2147483647; merely dropping the high bits would give -2147483644.
    store().setIntegerForKey("huge", std::int64_t(INT_MAX) + 5);
    store().setIntegerForKey("tiny", std::int64_t(INT_MIN) - 5);
    EXPECT_EQ(store().getIntegerForKey("huge", 0), INT_MAX);
    EXPECT_EQ(store().getIntegerForKey("tiny", 0), INT_MIN);
}

TEST_F(SaveStoreTest, DeleteRemovesOnlyThatKey) {
    store().setIntegerForKey("System_Save_velmira", 100);
    store().setIntegerForKey("System_Save_velmira2", 200);
    EXPECT_TRUE(store().deleteValueForKey("System_Save_velmira"));
    // Deleting an absent key counts as success: the result tells whether the store worked, not
    // whether something was there.
    EXPECT_TRUE(store().deleteValueForKey("never stored"));
    reopen();
    EXPECT_EQ(store().getIntegerForKey("System_Save_velmira", -1), -1);
    EXPECT_EQ(store().getIntegerForKey("System_Save_velmira2", -1), 200);
}

TEST_F(SaveStoreTest, AGroupCommitsWhole) {
    {
        SaveStore::Transaction group(store());
        store().setIntegerForKey("a", 1);
        store().setStringForKey("b", "two");
        EXPECT_EQ(store().getIntegerForKey("a", 0), 1) << "the group sees its own writes";
        // With a write-ahead log, a reader on another connection is not blocked by the open group;
        // it sees the last committed state, which is still empty.
        EXPECT_EQ(OutsideConnection(dbPath()).query("SELECT count(*) FROM entries"), "0")
            << "nobody else does yet";
        EXPECT_TRUE(group.commit());
    }
    reopen();
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1);
    EXPECT_EQ(store().getStringForKey("b", ""), "two");
}

TEST_F(SaveStoreTest, AnUncommittedGroupLeavesNothing) {
    store().setIntegerForKey("a", 1);
    {
        // Never committed, so its destructor at the closing brace rolls back. The overwrite and
        // the delete of "a" are both undone, giving 1 again, and "c" is gone.
        SaveStore::Transaction group(store());
        store().setIntegerForKey("a", 2);
        store().setIntegerForKey("c", 3);
        store().deleteValueForKey("a");
    }
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1);
    EXPECT_EQ(store().getIntegerForKey("c", 0), 0);

    // The exception must pass through to the caller after the rollback, so the 5 is dropped. A
    // callback that returns normally is committed, as the 6 below shows.
    EXPECT_THROW(store().runInTransaction([] {
        store().setIntegerForKey("a", 5);
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1);
    EXPECT_TRUE(store().runInTransaction([] { store().setIntegerForKey("a", 6); }));
    EXPECT_EQ(store().getIntegerForKey("a", 0), 6);
}

TEST_F(SaveStoreTest, NestedGroupsRollBackOnlyTheirOwnWrites) {
    SaveStore::Transaction outer(store());
    store().setIntegerForKey("outer", 1);
    {
        // Ends without a commit while the outer group is still open: its write alone is undone,
        // and "outer", written before it, survives.
        SaveStore::Transaction inner(store());
        store().setIntegerForKey("inner", 2);
    }
    {
        SaveStore::Transaction kept(store());
        store().setIntegerForKey("kept", 3);
        EXPECT_TRUE(kept.commit());
    }
    EXPECT_TRUE(outer.commit());
    reopen();
    EXPECT_EQ(store().getIntegerForKey("outer", 0), 1);
    EXPECT_EQ(store().getIntegerForKey("inner", 0), 0);
    EXPECT_EQ(store().getIntegerForKey("kept", 0), 3);
}

TEST_F(SaveStoreTest, AFlushInsideAGroupIsAskedForWhenTheGroupEnds) {
    {
        SaveStore::Transaction group(store());
        store().setIntegerForKey("a", 1);
        // Returns true although nothing is flushed yet; the request is held until the group ends.
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(store().requestedFlushCount(), 0u) << "nothing of the group is committed yet";
        EXPECT_TRUE(group.commit());
    }
    EXPECT_EQ(store().requestedFlushCount(), 1u);
    // The flush finishes apart from the commit that asked for it, so the completed count is read
    // only after this wait.
    EXPECT_TRUE(store().waitForFlushes(std::chrono::seconds(20)));
    EXPECT_EQ(store().completedFlushCount(), 1u);
}

TEST_F(SaveStoreTest, OutsideToolsReadTheDocumentedSchemaWhileTheGameRuns) {
    store().setIntegerForKey("System_Save_velmira", 10);
    store().setStringForKey("System_Save_PLAYER_NAME", "Mika");
    // Keys sort by their bytes, so the capital P (0x50) comes before the small v (0x76). The
    // helper joins columns with a bar and rows with a newline.
    EXPECT_EQ(OutsideConnection(dbPath()).query("SELECT key, typeof(value), value FROM entries ORDER BY key"),
              "System_Save_PLAYER_NAME|text|Mika\nSystem_Save_velmira|integer|10");
    EXPECT_EQ(OutsideConnection(dbPath()).query("PRAGMA user_version"), "1");
}

TEST_F(SaveStoreTest, ASavePreparedByAnOutsideToolIsRead) {
    // The store must be closed before its folder is deleted and another program's file takes its
    // place.
    SaveStore::destroyInstance();
    fs::remove_all(folder());
    fs::create_directories(folder());
    {
        OutsideConnection tool(dbPath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The tool sets no user_version, so the file keeps SQLite's default of 0 where the store's
        // own files have 1; open has to accept both.
        tool.exec(kDocumentedSchema);
        tool.exec(
            "INSERT INTO entries VALUES ('System_Save_velmira', 500), ('System_Save_now_json', "
            "'json/Stage/s1.json');");
        // A column of type ANY in a STRICT table keeps the value as given, so 1.5 stays a real and
        // the CHECK turns it away.
        EXPECT_THROW(tool.exec("INSERT INTO entries VALUES ('real', 1.5);"), std::runtime_error);
    }
    ASSERT_TRUE(SaveStore::open(folder()));
    EXPECT_EQ(store().movedAsidePath(), "");
    EXPECT_EQ(store().getIntegerForKey("System_Save_velmira", 0), 500);
    EXPECT_EQ(store().getStringForKey("System_Save_now_json", ""), "json/Stage/s1.json");
}

TEST_F(SaveStoreTest, ForEachEntryListsEveryEntryInKeyOrder) {
    store().setStringForKey("b", "two");
    store().setIntegerForKey("a", 1);
    store().setIntegerForKey("c", -3);
    std::string listing;
    store().forEachEntry([&](const SaveEntry& e) {
        listing +=
            e.key +
            (e.type == SaveEntry::Type::Integer ? "=int:" + std::to_string(e.integer) : "=str:" + e.text) +
            ";";
        // "visited a" sorts after "c", so a walk over live rows would reach it and go on adding
        // keys. The exact listing below shows that entries added during the walk are not visited.
        EXPECT_TRUE(store().setIntegerForKey("visited " + e.key, 1));  // the store is usable from the visitor
    });
    EXPECT_EQ(listing, "a=int:1;b=str:two;c=int:-3;");
}

// Each row breaks the store a different way; each time the whole set of files
// must be moved aside together and a fresh, working store start.
TEST_F(SaveStoreTest, ABrokenStoreIsMovedAsideWholeAndAFreshOneStarts) {
    struct Case {
        const char* name;
        bool salvageable;
        // Called with the store closed. The log and its index sit beside `path` with "-wal" and
        // "-shm" appended.
        std::function<void(const std::string& path)> breakIt;
    };
    const Case cases[] = {
        {"not a database", false,
         [](const std::string& path) {
             std::ofstream(path)
                 << "these are not the bytes of a database, just a text file that is long enough";
             std::ofstream(path + "-wal") << "stray log";
             std::ofstream(path + "-shm") << "stray index";
         }},
        {"damaged pages", true,
         [](const std::string& path) {
             // Overwrite everything after the header page: the table's pages.
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // Opening for both reading and writing keeps the old content, where a plain ofstream
             // would empty the file. The first 4096 bytes stay, and the next 8192 are spoiled.
             file.seekp(4096);
             const std::string junk(8192, '\x5a');
             file.write(junk.data(), std::streamsize(junk.size()));
         }},
        {"a foreign entries table", false,
         [](const std::string& path) {
             // The result is a valid database, so only a check of the table's columns can tell
             // that it is not a store.
             fs::remove(path);
             OutsideConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                 .exec("CREATE TABLE entries (id INTEGER);");
         }},
    };
    std::int64_t stamp = 1'700'000'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first round the fixture's store is still open on this folder, and open must
        // succeed then too.
        ASSERT_TRUE(SaveStore::open(folder()));
        // The values alone take 500 x 50 = 25,000 bytes, more than the 12,288 up to the end of the
        // damage, so some rows are left to salvage.
        for (int i = 0; i < 500; ++i)
            store().setStringForKey("key" + std::to_string(i), std::string(50, 'v'));
        SaveStore::destroyInstance();
        c.breakIt(dbPath());
        // Taken between the damage and the next open, so these are the very bytes that must turn
        // up under the new name.
        const std::string brokenDb = readFile(dbPath());
        const bool hadLog = fs::exists(dbPath() + "-wal");
        const std::string brokenLog = hadLog ? readFile(dbPath() + "-wal") : "";

        // Each round moves the clock on by a second, the first to 1700000001, which makes the
        // suffix of the moved file predictable and different for each case.
        engine::Clock::setNowForTesting(double(++stamp));
        ASSERT_TRUE(SaveStore::open(folder()));
        const std::string aside = folder() + SaveStore::kFileName + ".broken-" + std::to_string(stamp);
        EXPECT_EQ(store().movedAsidePath(), aside);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(readFile(aside) == brokenDb) << "the database was moved unchanged";
        if (hadLog) {
            EXPECT_TRUE(readFile(aside + "-wal") == brokenLog) << "the log went with it";
        }
        // Whatever could still be read came across unchanged, and nothing else.
        int salvaged = 0;
        store().forEachEntry([&](const SaveEntry& entry) {
            EXPECT_EQ(entry.text, std::string(50, 'v')) << entry.key;
            ++salvaged;
        });
        EXPECT_EQ(salvaged, store().salvagedEntryCount());
        if (c.salvageable) {
            EXPECT_GT(salvaged, 0);
        } else {
            EXPECT_EQ(salvaged, 0);
        }
        EXPECT_TRUE(store().setIntegerForKey("after", 1));
        SaveStore::destroyInstance();
        ASSERT_TRUE(SaveStore::open(folder()));
        EXPECT_EQ(store().movedAsidePath(), "") << "the fresh store is healthy";
        EXPECT_EQ(store().getIntegerForKey("after", 0), 1);
        SaveStore::destroyInstance();
        fs::remove_all(folder());
    }
}

TEST_F(SaveStoreTest, AFolderThatCannotHoldAStoreFallsBackToMemory) {
    SaveStore::destroyInstance();
    const std::string notAFolder = dir.path() + "plain-file";
    std::ofstream(notAFolder) << "x";
    // Open reports the failure, yet an instance exists afterwards and takes reads and writes in
    // memory. Only flush returns false, as there is no file to write to.
    EXPECT_FALSE(SaveStore::open(notAFolder));
    EXPECT_EQ(store().state(), engine::SaveStoreState::Unavailable);
    EXPECT_TRUE(store().setIntegerForKey("a", 3));
    EXPECT_EQ(store().getIntegerForKey("a", 0), 3) << "play goes on for the session";
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(readFile(notAFolder), "x");
}

TEST_F(SaveStoreTest, GetInstanceOpensTheStoreInTheWritableFolder) {
    SaveStore::destroyInstance();
    ASSERT_TRUE(engine::FileUtils::getInstance().setWritablePath(dir.path() + "writable"));
    EXPECT_EQ(store().filePath(), dir.path() + "writable/" + SaveStore::kFileName);
    EXPECT_TRUE(store().isPersistent());
    // The folder is chosen when the instance is made, so the store has to go as well as the folder
    // setting before the fallback can show.
    SaveStore::destroyInstance();
    engine::FileUtils::destroyInstance();
    EXPECT_FALSE(store().isPersistent()) << "no writable folder set: in memory";
}

// Pins a fault: the worker's connection had never read the database, so its
// checkpoints returned OK and did nothing while the log grew without end.
TEST_F(SaveStoreTest, TheWorkerCopiesTheLogIntoTheDatabaseFile) {
    SaveStore::destroyInstance();
    engine::SaveStoreOptions options;
    // Every write outside a group commits by itself and adds at least one page to the log, so 100
    // writes pass the limit of 8 many times over.
    options.checkpointPages = 8;
    ASSERT_TRUE(SaveStore::open(folder(), options));
    // Appended, not "k" + number: GCC 12 at -O3 warns falsely (-Wrestrict) about that.
    for (int i = 0; i < 100; ++i) {
        store().setStringForKey(std::string("k").append(std::to_string(i)),
                                std::string(200, char('a' + i % 26)));
    }
    EXPECT_EQ(rowsInTheDatabaseFileOnceThereAre("100"), "100");
    // The rows reach the file while the worker's checkpoint is still running;
    // it counts itself once it returns, so the count may follow a moment later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (store().backgroundCheckpointCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The row count alone does not say who ran the checkpoint; this counter ties it to the worker.
    EXPECT_GT(store().backgroundCheckpointCount(), 0u);
}

// A checkpoint blocked by a reader copied only part of the log, and when no
// write came after it the end of the log never reached the database file.
TEST_F(SaveStoreTest, ACheckpointHeldUpByAReaderIsTriedAgainWithoutANewWrite) {
    SaveStore::destroyInstance();
    engine::SaveStoreOptions options;
    options.checkpointPages = 8;
    ASSERT_TRUE(SaveStore::open(folder(), options));
    OutsideConnection reader(dbPath());
    // BEGIN alone takes no snapshot in SQLite; the SELECT does. While it is held, a checkpoint
    // cannot copy log pages newer than the snapshot into the database file.
    reader.exec("BEGIN; SELECT count(*) FROM entries;");  // holds a snapshot of the empty store
    for (int i = 0; i < 100; ++i) {
        store().setStringForKey(std::string("k").append(std::to_string(i)), std::string(200, 'x'));
    }
    // Gives the worker time to try and be held up while the reader is still there. No write
    // follows the COMMIT, so only a retry of its own can bring the remaining rows across.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    reader.exec("COMMIT;");

    EXPECT_EQ(rowsInTheDatabaseFileOnceThereAre("100"), "100");
}

}  // namespace
