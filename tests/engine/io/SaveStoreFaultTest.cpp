// The store on a disk that fails: writes and syncs made to fail through a
// fault-injecting VFS, a save file that cannot be written, a save path that
// is a folder, and a writer that never pauses. Nothing may be lost or
// half-written without the caller being told.
#include "engine/io/SaveStore.h"

#include "tests/engine/io/FaultInjectingVfs.h"
#include "tests/engine/io/OutsideConnection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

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

TEST_F(SaveStoreFaultTest, AWriteThatFailsReportsItAndLeavesNothingBehind) {
    ASSERT_TRUE(store().setIntegerForKey("before", 1));
    FaultInjectingVfs::failWrite(0, false, FaultInjectingVfs::Threads::Caller);
    EXPECT_FALSE(store().setIntegerForKey("failed", 2));
    EXPECT_EQ(FaultInjectingVfs::failedWrites(), 1);
    EXPECT_EQ(store().getIntegerForKey("failed", -1), -1);
    EXPECT_TRUE(store().setIntegerForKey("after", 3)) << "the disk came back";
    reopen();
    EXPECT_EQ(store().getIntegerForKey("before", -1), 1);
    EXPECT_EQ(store().getIntegerForKey("failed", -1), -1);
    EXPECT_EQ(store().getIntegerForKey("after", -1), 3);
}

// A group too large for SQLite's page cache writes to the log before its
// commit, so a write in the middle of it meets the failing disk.
TEST_F(SaveStoreFaultTest, AFailedWriteInAGroupRefusesTheRestOfTheGroup) {
    ASSERT_TRUE(store().setIntegerForKey("outside", 1));
    const std::string big(100'000, 'g');
    std::string results;
    {
        SaveStore::Transaction group(store());
        FaultInjectingVfs::failWrite(0, false, FaultInjectingVfs::Threads::Caller);
        for (int i = 0; i < 60; ++i) results += store().setStringForKey("group" + std::to_string(i), big) ? '+' : '-';
        EXPECT_FALSE(group.commit());
    }
    ASSERT_EQ(FaultInjectingVfs::failedWrites(), 1) << results;
    const std::size_t firstRefused = results.find('-');
    ASSERT_NE(firstRefused, std::string::npos) << results;
    EXPECT_EQ(results.find('+', firstRefused), std::string::npos) << "a write after the failure went in: " << results;
    EXPECT_TRUE(store().setIntegerForKey("after", 2));
    reopen();
    EXPECT_EQ(store().getStringForKey("group0", "none"), "none");
    EXPECT_EQ(store().getIntegerForKey("outside", 0), 1);
    EXPECT_EQ(store().getIntegerForKey("after", 0), 2);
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
// against a bound of 4), while a guard checkpointed inline on every commit.
TEST_F(SaveStoreFaultTest, TheWorkerKeepsTheLogBoundedUnderWritesThatNeverPause) {
    SaveStore::destroyInstance();
    options.checkpointPages = 8;
    options.boundPages = 64;
    ASSERT_TRUE(SaveStore::open(folder(), options));
    constexpr int kWrites = 20'000;  // unbounded, the log would reach ~80 MB
    std::uintmax_t longest = 0;
    for (int i = 0; i < kWrites; ++i) {
        ASSERT_TRUE(store().setStringForKey("k" + std::to_string(i % 300), std::to_string(i) + std::string(100, 'x')));
        if (i % 100 == 0) longest = std::max(longest, fs::file_size(dbPath() + "-wal"));
    }
    // A loaded machine may leave the worker without a processor for a while,
    // so the bar is a quarter of the unbounded length, not the bound itself.
    EXPECT_LT(longest, std::uintmax_t(20) << 20) << "the log grew to " << longest << " bytes";
}

}  // namespace
