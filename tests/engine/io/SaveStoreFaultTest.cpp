// The store on a disk that fails: writes and syncs made to fail through a
// fault-injecting VFS, a save file that cannot be written, a save path that
// is a folder, and a writer that never pauses. Nothing may be lost or
// half-written without the caller being told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/SaveStore.h"
#include "tests/engine/io/FaultInjectingVfs.h"
#include "tests/engine/io/OutsideConnection.h"
#include "tests/support/TempDir.h"

using engine::SaveStore;
using engine::SaveStoreState;
using testing_support::FaultInjectingVfs;
using testing_support::OutsideConnection;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveStoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        FaultInjectingVfs::install();
        FaultInjectingVfs::reset();
        options.vfsName = FaultInjectingVfs::kName;
        ASSERT_TRUE(SaveStore::open(folder(), options));
    }
    void TearDown() override {
        FaultInjectingVfs::reset();
        SaveStore::destroyInstance();
    }
    static SaveStore& store() { return SaveStore::getInstance(); }
    std::string folder() const { return dir.path() + "data/"; }
    std::string dbPath() const { return folder() + SaveStore::kFileName; }
    void reopen() {
        FaultInjectingVfs::reset();
        SaveStore::destroyInstance();
        SaveStore::open(folder(), options);
    }

    TempDir dir;
    engine::SaveStoreOptions options;
};

// Pins a fault: a write the disk refused was lost and reads gave the old
// value, so scores read back from the save stopped rising on a full disk.
TEST_F(SaveStoreFaultTest, WritesTheDiskRefusesAreHeldInMemoryAndReachTheFileOnceItTakesThemAgain) {
    using Kind = engine::SaveStoreTrouble::Kind;
    const struct {
        const char* name;
        FaultInjectingVfs::WriteError error;
        Kind kind;
    } cases[] = {
        {"full disk", FaultInjectingVfs::WriteError::Full, Kind::DiskFull},
        {"I/O error", FaultInjectingVfs::WriteError::Io, Kind::DiskError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveStore::destroyInstance();
        fs::remove_all(folder());
        options.heldWritesRetryMs = 0;
        ASSERT_TRUE(SaveStore::open(folder(), options));
        ASSERT_TRUE(store().setIntegerForKey("gone", 1));
        ASSERT_TRUE(store().setIntegerForKey("score", 1));
        FaultInjectingVfs::failWrite(0, true, FaultInjectingVfs::Threads::Caller, c.error);
        for (int score = 2; score <= 5; ++score) EXPECT_TRUE(store().setIntegerForKey("score", score));
        EXPECT_TRUE(store().deleteValueForKey("gone"));
        EXPECT_TRUE(store().flush()) << "asked for, carried out once the writes are on the file";
        EXPECT_TRUE(store().isHoldingWrites());
        EXPECT_EQ(store().trouble().kind, c.kind);
        EXPECT_EQ(store().troubleCount(), 1) << "one stretch of trouble, however many writes";
        EXPECT_EQ(store().getIntegerForKey("score", 0), 5) << "play goes on from memory";
        EXPECT_EQ(store().getIntegerForKey("gone", -1), -1);
        EXPECT_FALSE(store().retryHeldWrites()) << "the disk still refuses";
        EXPECT_EQ(OutsideConnection(dbPath()).query("SELECT value FROM entries WHERE key = 'score';"), "1");

        FaultInjectingVfs::reset();  // space comes back
        EXPECT_TRUE(store().retryHeldWrites());
        EXPECT_FALSE(store().isHoldingWrites());
        EXPECT_EQ(store().trouble().kind, Kind::None);
        EXPECT_EQ(OutsideConnection(dbPath()).query("SELECT key, value FROM entries ORDER BY key;"),
                  "score|5");
        EXPECT_TRUE(store().waitForFlushes(std::chrono::seconds(20)));
        EXPECT_GE(store().completedFlushCount(), 1u);
        EXPECT_TRUE(store().setIntegerForKey("score", 6)) << "and later writes go straight to the file";
        reopen();
        EXPECT_EQ(store().getIntegerForKey("score", 0), 6);
    }
}

// Writes still held when the game closes are tried one last time.
TEST_F(SaveStoreFaultTest, ClosingWritesWhatIsStillHeld) {
    FaultInjectingVfs::failWrite(0, false, FaultInjectingVfs::Threads::Caller,
                                 FaultInjectingVfs::WriteError::Full);
    ASSERT_TRUE(store().setIntegerForKey("score", 7));
    ASSERT_TRUE(store().isHoldingWrites());
    reopen();
    EXPECT_EQ(store().getIntegerForKey("score", 0), 7);
}

// A group keeps its all-or-nothing rule when the disk refuses it part way:
// a group too large for SQLite's page cache writes to the log before its
// commit, and a small group meets the disk at its commit.
TEST_F(SaveStoreFaultTest, AGroupTheDiskRefusesGoesOnInMemoryWhole) {
    ASSERT_TRUE(store().setIntegerForKey("outside", 1));
    const std::string big(100'000, 'g');
    {
        SaveStore::Transaction outer(store());
        ASSERT_TRUE(store().setIntegerForKey("kept", 1));
        {
            SaveStore::Transaction inner(store());
            FaultInjectingVfs::failWrite(0, false, FaultInjectingVfs::Threads::Caller);
            for (int i = 0; i < 60; ++i)
                ASSERT_TRUE(store().setStringForKey("big" + std::to_string(i), big)) << i;
            EXPECT_TRUE(store().isHoldingWrites()) << "the page cache spilled into the failing disk";
            EXPECT_TRUE(store().setIntegerForKey("undone", 1));
            inner.rollback();
        }
        EXPECT_EQ(store().getStringForKey("big0", "none"), "none")
            << "the inner group's rollback holds in memory";
        ASSERT_TRUE(store().setIntegerForKey("kept2", 2));
        SaveStore::Transaction doomed(store());
        ASSERT_TRUE(store().setIntegerForKey("doomed", 1));
        doomed.rollback();
        EXPECT_TRUE(outer.commit());
    }
    {
        SaveStore::Transaction small(store());
        ASSERT_TRUE(store().setIntegerForKey("small", 3));
        EXPECT_TRUE(small.commit());
    }
    reopen();
    std::string saved;
    store().forEachEntry([&](const engine::SaveEntry& entry) {
        saved += entry.key + "=" + std::to_string(entry.integer) + " ";
    });
    EXPECT_EQ(saved, "kept=1 kept2=2 outside=1 small=3 ");
}

TEST_F(SaveStoreFaultTest, ACommitTheDiskRefusesGoesOnInMemory) {
    {
        SaveStore::Transaction group(store());
        ASSERT_TRUE(store().setIntegerForKey("a", 1));
        ASSERT_TRUE(store().setIntegerForKey("b", 2));
        FaultInjectingVfs::failWrite(0, true, FaultInjectingVfs::Threads::Caller,
                                     FaultInjectingVfs::WriteError::Full);
        EXPECT_TRUE(group.commit());
    }
    EXPECT_TRUE(store().isHoldingWrites());
    EXPECT_EQ(store().getIntegerForKey("a", 0) + store().getIntegerForKey("b", 0), 3);
    {
        SaveStore::Transaction undone(store());
        ASSERT_TRUE(store().setIntegerForKey("a", 10));
    }
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1) << "an uncommitted group leaves nothing in memory either";
    reopen();
    EXPECT_EQ(store().getIntegerForKey("a", 0) + store().getIntegerForKey("b", 0), 3);
}

// Pins a fault: flush() checkpointed on the caller's thread, for 0.7 ms on
// average, and under load most of its checkpoints failed unseen.
TEST_F(SaveStoreFaultTest, AFlushIsCarriedOutByTheWorkerWhileTheCallerGoesOn) {
    ASSERT_TRUE(store().setIntegerForKey("first", 1));  // a new log syncs its header once
    const int callerSyncs = FaultInjectingVfs::syncsOnThisThread();
    const int syncs = FaultInjectingVfs::syncs();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(store().setIntegerForKey("System_Save_velmira", i));
        ASSERT_TRUE(store().flush());
    }
    EXPECT_EQ(FaultInjectingVfs::syncsOnThisThread(), callerSyncs) << "the caller waited for the disk";
    EXPECT_TRUE(store().waitForFlushes(std::chrono::seconds(20)));
    EXPECT_EQ(store().completedFlushCount(), 20u);
    EXPECT_GT(FaultInjectingVfs::syncs(), syncs) << "the worker synced the log";
}

// Pins a fault: a flush that failed returned false to callers that ignored
// it, and power-loss durability silently did not hold.
TEST_F(SaveStoreFaultTest, AFlushWhoseSyncFailsIsRetriedUntilItIsDone) {
    ASSERT_TRUE(store().setIntegerForKey("System_Save_velmira", 500));
    FaultInjectingVfs::failSync(0, true);
    EXPECT_TRUE(store().flush()) << "the request is recorded";
    EXPECT_FALSE(store().waitForFlushes(std::chrono::milliseconds(100)));
    EXPECT_GE(FaultInjectingVfs::failedSyncs(), 2) << "tried again without a new request";
    EXPECT_EQ(store().completedFlushCount(), 0u);
    FaultInjectingVfs::reset();  // the disk recovers
    EXPECT_TRUE(store().waitForFlushes(std::chrono::seconds(20)));
    EXPECT_EQ(store().completedFlushCount(), 1u);
    EXPECT_GT(FaultInjectingVfs::syncs(), 0);
}

// Pins a fault: a save file the player may not write opened as persistent,
// and every write of the session failed without a word.
TEST_F(SaveStoreFaultTest, ASaveThatCannotBeWrittenRunsInMemoryWithItsEntries) {
    store().setIntegerForKey("System_Save_velmira", 42);
    SaveStore::destroyInstance();
    struct Case {
        const char* name;
        bool needsNormalUser;
        void (*makeReadOnly)(const std::string& path);
        void (*undo)(const std::string& path);
    };
    const Case cases[] = {
        {"file mode 0444", true, [](const std::string& path) { fs::permissions(path, fs::perms(0444)); },
         [](const std::string& path) { fs::permissions(path, fs::perms(0644)); }},
        {"opened read-only by the file system", false,
         [](const std::string&) { FaultInjectingVfs::openDatabasesReadOnly(true); },
         [](const std::string&) { FaultInjectingVfs::openDatabasesReadOnly(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNormalUser && geteuid() == 0) {
            std::printf("skipped \"%s\": root writes a file whatever its mode\n", c.name);
            continue;
        }
        const std::string before = readFile(dbPath());
        c.makeReadOnly(dbPath());
        SaveStore::open(folder(), options);
        EXPECT_EQ(store().state(), SaveStoreState::ReadOnlyFile);
        EXPECT_EQ(store().getIntegerForKey("System_Save_velmira", 0), 42) << "the player's progress is there";
        EXPECT_TRUE(store().setIntegerForKey("System_Save_velmira", 43)) << "and play goes on";
        EXPECT_EQ(store().getIntegerForKey("System_Save_velmira", 0), 43);
        EXPECT_FALSE(store().flush());
        SaveStore::destroyInstance();
        c.undo(dbPath());
        EXPECT_TRUE(readFile(dbPath()) == before) << "the file was left as it was";
    }
}

TEST_F(SaveStoreFaultTest, ASavePathThatIsAFolderRunsInMemoryAndSaysSo) {
    SaveStore::destroyInstance();
    fs::remove_all(folder());
    fs::create_directories(dbPath());
    SaveStore::open(folder(), options);
    EXPECT_EQ(store().state(), SaveStoreState::NotAFile);
    EXPECT_EQ(store().savePath(), dbPath());
    EXPECT_TRUE(store().setIntegerForKey("a", 1));
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1);
    EXPECT_TRUE(fs::is_directory(dbPath()));
}

// Pins a fault: with writes that never paused the log only grew (14 MB
// against a bound of 4), while a guard checkpointed inline on every commit;
// and on a loaded machine that starved the worker it reached 27 MB against a
// test bar of 20.
TEST_F(SaveStoreFaultTest, TheWorkerKeepsTheLogBoundedUnderWritesThatNeverPause) {
    SaveStore::destroyInstance();
    options.checkpointPages = 8;
    options.boundPages = 64;
    options.hardBoundPages = 128;
    ASSERT_TRUE(SaveStore::open(folder(), options));
    constexpr int kWrites = 20'000;  // unbounded, the log would reach ~80 MB
    std::uintmax_t longest = 0;
    for (int i = 0; i < kWrites; ++i) {
        ASSERT_TRUE(store().setStringForKey("k" + std::to_string(i % 300),
                                            std::to_string(i) + std::string(100, 'x')));
        longest = std::max(longest, fs::file_size(dbPath() + "-wal"));
    }
    // However the worker is scheduled, the writer never lets the log pass
    // the hard bound: a header and 128 frames of a page each.
    constexpr std::uintmax_t kHardBound = 32 + 128 * (24 + 4096);
    EXPECT_LE(longest, kHardBound) << "the log grew to " << longest << " bytes";
    EXPECT_FALSE(store().isHoldingWrites());
}

}  // namespace
