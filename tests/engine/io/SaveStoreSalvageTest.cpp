// A damaged save is moved aside whole and every entry that can still be read
// from it comes back in the fresh store: only the entries on a damaged page
// are lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/core/Clock.h"
#include "engine/io/SaveStore.h"
#include "tests/engine/io/OutsideConnection.h"
#include "tests/support/TempDir.h"

using engine::SaveEntry;
using engine::SaveStore;
using testing_support::OutsideConnection;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 402;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
constexpr std::size_t kPageSize = 4096;

// Integers of every stored width and texts of many lengths, one long enough
// to need overflow pages.
std::map<std::string, SaveEntry> writtenEntries() {
    std::map<std::string, SaveEntry> entries;
    for (int i = 0; i < kEntries; ++i) {
        SaveEntry entry;
        entry.key = "System_Save_entry" + std::to_string(1000 + i);
        if (i % 2) {
            entry.type = SaveEntry::Type::Integer;
            entry.integer = (i % 4 == 1) ? -std::int64_t(i) : (std::int64_t(1) << (i % 63)) + i;
        } else {
            entry.type = SaveEntry::Type::String;
            entry.text = std::string(std::size_t(i % 90), char('a' + i % 26));
        }
        entries[entry.key] = entry;
    }
    entries["System_Save_entry1000"].text = std::string(9000, 'L');
    return entries;
}

std::string describe(const SaveEntry& entry) {
    return entry.type == SaveEntry::Type::Integer ? "int " + std::to_string(entry.integer)
                                                  : "text " + entry.text;
}

class SaveStoreSalvageTest : public ::testing::Test {
public:
    void TearDown() override {
        SaveStore::destroyInstance();
        engine::Clock::reset();
    }
    std::string folder() const { return dir.path() + "data/"; }
    std::string dbPath() const { return folder() + SaveStore::kFileName; }

    // The save as the game leaves it after a clean exit: all in save.db.
    void writeSave() {
        ASSERT_TRUE(SaveStore::open(folder()));
        for (const auto& [key, entry] : expected) {
            if (entry.type == SaveEntry::Type::Integer) {
                SaveStore::getInstance().setIntegerForKey(key, entry.integer);
            } else {
                SaveStore::getInstance().setStringForKey(key, entry.text);
            }
        }
        SaveStore::destroyInstance();
    }
    // The number of cells on a page, from its b-tree page header.
    int cellsOnPage(std::uint32_t page) const {
        std::ifstream in(dbPath(), std::ios::binary);
        in.seekg(std::streamoff((page - 1) * kPageSize + 3));
        unsigned char count[2] = {};
        in.read(reinterpret_cast<char*>(count), 2);
        return count[0] << 8 | count[1];
    }
    std::uint32_t firstPageOfKind(unsigned char kind) const {
        std::ifstream in(dbPath(), std::ios::binary);
        for (std::uint32_t page = 2;; ++page) {
            in.seekg(std::streamoff((page - 1) * kPageSize));
            char flag = 0;
            if (!in.read(&flag, 1)) return 0;
            if (static_cast<unsigned char>(flag) == kind) return page;
        }
    }
    void zeroPage(std::uint32_t page) const {
        std::fstream file(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff((page - 1) * kPageSize));
        const std::string zeros(kPageSize, '\0');
        file.write(zeros.data(), std::streamsize(zeros.size()));
    }
    // Opens the damaged save; checks that what came back is exact and counts it.
    int reopenAndCountSalvaged() {
        SaveStore::open(folder());
        SaveStore& store = SaveStore::getInstance();
        EXPECT_NE(store.movedAsidePath(), "");
        int found = 0;
        store.forEachEntry([&](const SaveEntry& entry) {
            const auto written = expected.find(entry.key);
            if (written == expected.end()) {
                ADD_FAILURE() << "an entry nobody wrote: " << entry.key;
                return;
            }
            EXPECT_EQ(describe(entry), describe(written->second)) << entry.key;
            ++found;
        });
        EXPECT_EQ(store.salvagedEntryCount(), found);
        return found;
    }

    TempDir dir;
    const std::map<std::string, SaveEntry> expected = writtenEntries();
};

TEST_F(SaveStoreSalvageTest, AZeroedPageLosesOnlyTheEntriesOnIt) {
    struct Case {
        const char* name;
        std::function<std::uint32_t(SaveStoreSalvageTest&)> page;
    };
    const Case cases[] = {
        {"the table's root page",
         [](SaveStoreSalvageTest& t) {
             return std::uint32_t(
                 std::stoul(OutsideConnection(t.dbPath())
                                .query("SELECT rootpage FROM sqlite_schema WHERE name = 'entries'")));
         }},
        {"a leaf page", [](SaveStoreSalvageTest& t) { return t.firstPageOfKind(0x0a); }},
        {"the schema page", [](SaveStoreSalvageTest&) { return std::uint32_t(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        writeSave();
        const std::uint32_t page = c.page(*this);
        ASSERT_GT(page, 0u);
        const int lost = page == 1 ? 0 : cellsOnPage(page);
        zeroPage(page);
        EXPECT_EQ(reopenAndCountSalvaged(), kEntries - lost);
        SaveStore::destroyInstance();
    }
}

TEST_F(SaveStoreSalvageTest, HalfATruncatedSaveComesBackExactly) {
    writeSave();
    fs::resize_file(dbPath(), fs::file_size(dbPath()) / 2);
    const int found = reopenAndCountSalvaged();
    EXPECT_GT(found, 0);
    EXPECT_LT(found, kEntries);
}

// A save as a kill leaves it: the log and its index beside the database,
// holding writes the database has not got yet.
void killWriterAfterLateWrites(const std::string& folder) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::SaveStoreOptions options;
        options.checkpointPages = 1'000'000;  // everything stays in the log
        options.boundPages = 1'000'000;
        if (!SaveStore::open(folder, options)) _exit(2);
        SaveStore::getInstance().setIntegerForKey("System_Save_entry1001", 777);
        SaveStore::getInstance().setStringForKey("System_Save_late", "only in the log");
        _exit(0);  // as a kill would: no close, no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

// Writes still in the log when the game died count as much as the database's.
TEST_F(SaveStoreSalvageTest, EntriesOnlyInTheLogAreSalvagedToo) {
    writeSave();
    killWriterAfterLateWrites(folder());
    ASSERT_GT(fs::file_size(dbPath() + "-wal"), 0u);
    fs::resize_file(dbPath(), fs::file_size(dbPath()) / 2);
    SaveStore::open(folder());
    SaveStore& store = SaveStore::getInstance();
    EXPECT_EQ(store.getStringForKey("System_Save_late", ""), "only in the log");
    EXPECT_EQ(store.getInteger64ForKey("System_Save_entry1001", 0), 777);
    EXPECT_GT(store.salvagedEntryCount(), kEntries / 4);
}

// Pins a fault: killed between the renames of a move aside, the database was
// moved and its orphaned log deleted at the next start. Now the log moves
// first, and a move found half done is finished, wherever the kill came.
TEST_F(SaveStoreSalvageTest, AMoveAsideCutShortIsFinishedAtTheNextOpen) {
    for (const bool indexMovedToo : {false, true}) {
        SCOPED_TRACE(indexMovedToo ? "killed after the index moved" : "killed after the log moved");
        SaveStore::destroyInstance();
        fs::remove_all(folder());
        writeSave();
        killWriterAfterLateWrites(folder());
        fs::resize_file(dbPath(), fs::file_size(dbPath()) / 2);  // the damage that started the move
        const std::string aside = dbPath() + ".broken-1700000000";
        fs::rename(dbPath() + "-wal", aside + "-wal");
        if (indexMovedToo) fs::rename(dbPath() + "-shm", aside + "-shm");

        ASSERT_TRUE(SaveStore::open(folder()));
        SaveStore& store = SaveStore::getInstance();
        EXPECT_EQ(store.movedAsidePath(), aside);
        EXPECT_TRUE(fs::exists(aside) && fs::exists(aside + "-wal") && fs::exists(aside + "-shm"));
        EXPECT_EQ(store.getStringForKey("System_Save_late", ""), "only in the log")
            << "the log went with its save";
        EXPECT_EQ(store.getInteger64ForKey("System_Save_entry1001", 0), 777);
    }
}

// Pins a fault: the log of a save moved aside long ago, left without its
// database, was taken for a move cut short: the healthy save was moved aside
// and the old log replayed over it, rolling 10 of 18 entries back.
TEST_F(SaveStoreSalvageTest, AStrayBrokenLogIsNeverAppliedToAnotherSave) {
    TempDir other;
    const std::string otherFolder = other.path() + "old/";
    ASSERT_TRUE(SaveStore::open(otherFolder));
    for (int i = 0; i < 18; ++i)
        SaveStore::getInstance().setIntegerForKey("System_Save_e" + std::to_string(i), -i);
    SaveStore::destroyInstance();
    killWriterAfterLateWrites(otherFolder);
    const std::string stray = dbPath() + ".broken-1700000000";

    ASSERT_TRUE(SaveStore::open(folder()));
    for (int i = 0; i < 18; ++i)
        SaveStore::getInstance().setIntegerForKey("System_Save_e" + std::to_string(i), 100 + i);
    SaveStore::destroyInstance();
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::copy_file(otherFolder + SaveStore::kFileName + suffix, stray + suffix);
    }
    const std::string strayLog = readFile(stray + "-wal");

    ASSERT_TRUE(SaveStore::open(folder()));
    SaveStore& store = SaveStore::getInstance();
    EXPECT_EQ(store.movedAsidePath(), "");
    std::string entries;
    store.forEachEntry([&](const SaveEntry& entry) { entries += describe(entry) + " "; });
    std::string expectedEntries;
    for (int i : {0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 2, 3, 4, 5, 6, 7, 8, 9}) {
        expectedEntries += "int " + std::to_string(100 + i) + " ";
    }
    EXPECT_EQ(entries, expectedEntries);
    EXPECT_EQ(readFile(stray + "-wal"), strayLog) << "the stray log is left as it was";
    EXPECT_FALSE(fs::exists(stray));
}

// Pins a fault: a save cut off inside its last page read short, which was
// taken for a disk error: every start played in memory and saved nothing.
TEST_F(SaveStoreSalvageTest, ASaveCutOffInsideItsLastPageIsSalvaged) {
    for (const std::uintmax_t size : {4608u, 6000u, 7680u}) {
        SCOPED_TRACE(size);
        SaveStore::destroyInstance();
        fs::remove_all(folder());
        ASSERT_TRUE(SaveStore::open(folder()));
        SaveStore::getInstance().setIntegerForKey("System_Save_velmira", 500);
        SaveStore::destroyInstance();
        ASSERT_EQ(fs::file_size(dbPath()), 2 * kPageSize);
        fs::resize_file(dbPath(), size);
        EXPECT_TRUE(SaveStore::open(folder())) << "a fresh save that is written";
        EXPECT_NE(SaveStore::getInstance().movedAsidePath(), "");
        EXPECT_TRUE(SaveStore::getInstance().setIntegerForKey("System_Save_velmira", 10));
    }
}

}  // namespace
