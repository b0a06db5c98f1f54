/*
 * Checks the call timing report in two ways: two tests feed durations to a SaveCallTimings by
 * hand, so bounds and text can be compared exactly, and two let a real store time its own calls.
 * The store is one instance shared by the whole process, so each store test opens it in its own
 * folder and destroys it before reading the report. Checks match the report's literal text, so a
 * change of its format must be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/io/SaveCallTimings.h"
#include "engine/io/SaveStore.h"
#include "tests/engine/io/OutsideConnection.h"
#include "tests/support/TempDir.h"

using engine::SaveCallTimings;
using engine::SaveStore;
using testing_support::TempDir;
using namespace std::chrono_literals;

namespace {

// The "key value" lines of a written report, the bucket lines under their
// limit ("bucket_ms <=1" -> "7").
std::map<std::string, std::string> readReport(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> lines;
    std::string key, value, rest;
    // Only the first two words of a line are kept and a repeated key overwrites, so of several
    // "slow" lines just the last call's name would survive.
    while (in >> key >> value) {
        if (key == "bucket_ms") {
            std::string count;
            in >> count;
            lines[key + " " + value] = count;
        } else {
            lines[key] = value;
        }
        // Drops what follows the value, such as the call name after "max_ms 1.500", so that the
        // next key is read from a new line.
        std::getline(in, rest);
    }
    return lines;
}

// Opens a store in `dir` that times its calls; the file its report goes to.
std::string openStoreTimingItsCalls(const TempDir& dir) {
    engine::SaveStoreOptions options;
    options.callTimingsFile = dir.path() + "timings.txt";
    // ASSERT_TRUE returns without a value, which a function returning a string cannot do, so a
    // failed open is only recorded here.
    EXPECT_TRUE(SaveStore::open(dir.path() + "data/", options));
    return options.callTimingsFile;
}

TEST(SaveCallTimings, EachDurationLandsInTheBucketWhoseUpperBoundHoldsIt) {
    // Upper bounds are inclusive: 10us is exactly 0.01 ms and stays in the first bucket, while one
    // nanosecond more moves to the next.
    const struct {
        std::chrono::nanoseconds took;
        const char* bucket;
    } cases[] = {
        {0ns, "<=0.01"}, {10us, "<=0.01"}, {10001ns, "<=0.05"}, {999us, "<=1"}, {1ms, "<=1"},
        {1001us, "<=2"}, {50ms, "<=50"},   {51ms, ">50"},       {3s, ">50"},
    };
    for (const auto& c : cases) {
        SaveCallTimings timings;
        timings.record("setIntegerForKey", c.took);
        const std::string report = timings.report();
        EXPECT_NE(report.find(std::string("bucket_ms ") + c.bucket + " 1\n"), std::string::npos)
            << c.took.count() << " ns should count in " << c.bucket << "\n"
            << report;
        EXPECT_EQ(timings.callCount(), 1u);
    }
}

TEST(SaveCallTimings, NamesTheSlowestCallAndListsEachCallAboveOneMillisecondWithItsCpuTime) {
    SaveCallTimings timings;
    timings.record("getIntegerForKey", 20us);
    timings.record("Transaction::commit", 1500us, 100us);
    timings.record("setStringForKey", 1ms, 1ms);  // not above the line
    timings.record("flush", 1200us, 1100us);
    EXPECT_EQ(timings.slowestCall(), "Transaction::commit");
    EXPECT_DOUBLE_EQ(timings.maxMs(), 1.5);
    const std::string report = timings.report();
    EXPECT_NE(report.find("max_ms 1.500 Transaction::commit\n"), std::string::npos) << report;
    // Each line gives the call's duration, then its CPU time, in milliseconds; the last field is
    // the one the lock test below expects to differ from 0.
    EXPECT_NE(report.find("slow Transaction::commit 1.500 0.100 0\nslow flush 1.200 1.100 0\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("slow setStringForKey"), std::string::npos) << report;
}

TEST(SaveCallTimings, AStoreAskedToTimeItsCallsWritesEveryCallItWasMadeOnceClosed) {
    TempDir dir;
    const std::string file = openStoreTimingItsCalls(dir);
    auto& store = SaveStore::getInstance();
    store.setIntegerForKey("System_Save_a", 1);
    store.setStringForKey("System_Save_b", "x");
    (void)store.getIntegerForKey("System_Save_a", 0);
    (void)store.getStringForKey("System_Save_b", "");
    store.runInTransaction([&] { store.setIntegerForKey("System_Save_c", 3); });  // Transaction, set, commit
    store.flush();
    EXPECT_FALSE(std::filesystem::exists(file)) << "written only once the store has closed";
    SaveStore::destroyInstance();

    const auto report = readReport(file);
    ASSERT_FALSE(report.empty()) << "no report at " << file;
    // Two sets, two gets, three for the transaction and one flush: 2 + 2 + 3 + 1 = 8. Opening and
    // closing have lines of their own and are not counted.
    EXPECT_EQ(report.at("calls"), "8");
    std::uint64_t inBuckets = 0;
    for (const auto& [key, value] : report) {
        if (key.rfind("bucket_ms ", 0) == 0) inBuckets += std::stoull(value);
    }
    EXPECT_EQ(inBuckets, 8u);
    EXPECT_TRUE(report.count("open_ms") && report.count("close_ms"));
}

TEST(SaveCallTimings, AWriteHeldUpByAnotherConnectionsLockIsListedAsHavingFoundTheSaveLocked) {
    TempDir dir;
    const std::string file = openStoreTimingItsCalls(dir);
    auto& store = SaveStore::getInstance();
    ASSERT_TRUE(store.setIntegerForKey("System_Save_a", 1));
    // The store's worker may still be writing the first entry's flush; the
    // outside lock must wait for it, not fail with "database is locked".
    ASSERT_TRUE(store.waitForFlushes(std::chrono::seconds(20)));
    {
        testing_support::OutsideConnection outside(store.filePath(), SQLITE_OPEN_READWRITE);
        outside.exec("PRAGMA busy_timeout = 5000;");
        outside.exec("BEGIN IMMEDIATE;");
        std::thread release([&outside] {
            std::this_thread::sleep_for(20ms);
            outside.exec("COMMIT;");
        });
        // An ASSERT here could leave the test with the thread still joinable, and destroying such
        // a thread ends the process. The join also has to come before the connection it uses goes
        // out of scope.
        EXPECT_TRUE(store.setIntegerForKey("System_Save_a", 2));  // waits for the commit
        release.join();
    }
    SaveStore::destroyInstance();

    std::ifstream in(file);
    std::string line, slowLine, lockedLine;
    while (std::getline(in, line)) {
        if (line.rfind("slow setIntegerForKey ", 0) == 0) slowLine = line;
        if (line.rfind("locked ", 0) == 0) lockedLine = line;
    }
    ASSERT_FALSE(slowLine.empty()) << "the held-up write is listed as slow";
    EXPECT_NE(slowLine.substr(slowLine.rfind(' ')), " 0") << slowLine;
    EXPECT_NE(lockedLine, "locked 0");
}

}  // namespace
