// A child process writes to the store in a loop and is killed with SIGKILL at
// random moments, many times over. After every kill the store must open, pass
// SQLite's integrity check, hold only values that were written, keep every
// write whose call had returned, and show each group of writes whole or not
// at all.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <string>

#include "engine/io/SaveStore.h"
#include "tests/support/TempDir.h"

using engine::SaveStore;
using testing_support::TempDir;

namespace {

// What the child reports, after the call that made the write has returned.
enum Kind : std::int32_t { kCounter, kPair, kText, kKinds, kBase };

// Sent as raw bytes between a process and its fork, so both ends share one layout: 4 + 4 + 8
// bytes. `unused` fills the gap before the 8-byte value, which keeps uninitialised padding out of
// the pipe.
struct Message {
    std::int32_t kind;
    std::int32_t unused;
    std::int64_t value;
};

std::int64_t leadingNumber(const std::string& text) {
    // The text entry looks like "3001:t", which gives 3001. pair_b has no colon, so find returns
    // npos and the whole string is the number. An empty string, the default for a missing key,
    // counts as 0 like the missing integers.
    return text.empty() ? 0 : std::stoll(text.substr(0, text.find(':')));
}

// The values the store holds now, one per kind.
std::array<std::int64_t, kKinds> storedValues(SaveStore& store, std::string* problem) {
    const std::int64_t pairA = store.getInteger64ForKey("pair_a", 0);
    const std::int64_t pairB = leadingNumber(store.getStringForKey("pair_b", ""));
    if (pairA != pairB)
        *problem = "group torn: pair_a " + std::to_string(pairA) + ", pair_b " + std::to_string(pairB);
    // The order has to follow Kind (counter, pair, text), because the test indexes this array by
    // kind.
    return {store.getInteger64ForKey("counter", 0), pairA, leadingNumber(store.getStringForKey("text", ""))};
}

// Writes the same number to each kind in turn and reports it before going on to the next. A kill
// can therefore leave at most one write made but not reported, which is what lets the parent name
// the exact values each kind may hold.
[[noreturn]] void runWriter(const std::string& folder, int reportFd) {
    auto report = [reportFd](Kind kind, std::int64_t value) {
        const Message message{kind, 0, value};
        if (write(reportFd, &message, sizeof message) != sizeof message) _exit(4);
    };
    engine::SaveStoreOptions options;
    options.checkpointPages = 4;  // the worker checkpoints all the time, so kills land inside checkpoints too
    if (!SaveStore::open(folder, options)) _exit(2);
    SaveStore& store = SaveStore::getInstance();
    std::string ignored;
    const auto values = storedValues(store, &ignored);
    // A kill can leave the kinds uneven, say counter 58 and the others 57. All then restart at 59,
    // so a kind may skip a number, and the parent needs `base` to know which one comes first. It
    // is at least 1, since 0 means "no report" to the parent.
    const std::int64_t base = *std::max_element(values.begin(), values.end()) + 1;
    report(kBase, base);
    const auto started = std::chrono::steady_clock::now();
    for (std::int64_t i = base;; ++i) {
        if (!store.setIntegerForKey("counter", i)) _exit(3);
        report(kCounter, i);
        {
            SaveStore::Transaction group(store);
            store.setIntegerForKey("pair_a", i);
            store.setStringForKey("pair_b", std::to_string(i));
            if (!group.commit()) _exit(3);
        }
        report(kPair, i);
        // Values of changing length keep pages splitting and merging.
        if (!store.setStringForKey("text", std::to_string(i) + ":" + std::string(std::size_t(i % 3000), 't')))
            _exit(3);
        report(kText, i);
        if (i % 50 == 0) store.flush();
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) _exit(5);  // parent gone
    }
}

std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer;
    // Opened for writing because the first connection after a crash may have to recover the log.
    // Without the create flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check;",
            [](void* out, int, char** columns, char**) {
                *static_cast<std::string*>(out) += columns[0] ? columns[0] : "NULL";
                return 0;
            },
            &answer, nullptr);
    } else {
        answer = "cannot open: " + std::string(sqlite3_errmsg(db));
    }
    // A failed open usually still yields a handle, which carries the error message and has to be
    // closed too; closing null does nothing.
    sqlite3_close(db);
    return answer;
}

TEST(SaveStoreCrash, KilledWritersNeverCorruptOrLoseReturnedWrites) {
    TempDir dir;
    const std::string folder = dir.path() + "data";
    // The seed fixes only the delays. Scheduling still varies, so the same seed need not fail in
    // the same round.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killDelayMicros(0, 40'000);

    std::array<std::int64_t, kKinds> known{};  // what the store held after the last round
    long writesReported = 0;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(folder, fds[1]);
        }
        // While the parent keeps its own copy of the write end, read never sees end of file, and
        // draining the pipe after the kill would block forever.
        close(fds[1]);

        std::int64_t base = 0;
        std::array<std::int64_t, kKinds> returned{};  // last returned write of this round, 0 = none
        std::string pending;
        auto consume = [&](const char* bytes, std::size_t size) {
            pending.append(bytes, size);
            // A pipe keeps no message boundaries: 40 bytes give two messages, and the remaining 8
            // wait in `pending` for the next read.
            while (pending.size() >= sizeof(Message)) {
                Message message;
                std::memcpy(&message, pending.data(), sizeof message);
                pending.erase(0, sizeof message);
                // kBase lies beyond kKinds, so it must not reach the array index below.
                if (message.kind == kBase) {
                    base = message.value;
                } else {
                    returned[std::size_t(message.kind)] = message.value;
                    ++writesReported;
                }
            }
        };
        const auto killAt =
            std::chrono::steady_clock::now() + std::chrono::microseconds(killDelayMicros(random));
        char buffer[4096];
        // Reading while waiting keeps the pipe from filling up, which would block the child in its
        // report and stop the writes.
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                killAt - std::chrono::steady_clock::now());
            if (left.count() < 0) break;
            pollfd readable{fds[0], POLLIN, 0};
            // The time left is cut to whole milliseconds, so the added 1 keeps poll from spinning
            // on a zero timeout. The kill may come slightly late, which does not matter for a
            // random moment.
            if (poll(&readable, 1, int(left.count()) + 1) > 0) {
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                // End of file before the kill means the child has already exited. The kill then
                // changes nothing, and the status check below fails with its exit code.
                if (n <= 0) break;
                consume(buffer, std::size_t(n));
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Reports still in the pipe outlive the child. If they were left unread, a later value in
        // the store would look like one nobody wrote.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) consume(buffer, std::size_t(n));
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status << " (3: a write failed)";

        const std::string dbPath = folder + "/" + SaveStore::kFileName;
        // A kill near delay 0 can come before the child has created the database. The check runs
        // before the store opens the file, because the store moves a broken one aside.
        if (access(dbPath.c_str(), F_OK) == 0) {
            ASSERT_EQ(integrityCheck(dbPath), "ok");
        }
        ASSERT_TRUE(SaveStore::open(folder));
        SaveStore& store = SaveStore::getInstance();
        ASSERT_EQ(store.movedAsidePath(), "") << "a healthy store was taken for broken";
        std::string problem;
        const auto now = storedValues(store, &problem);
        EXPECT_EQ(problem, "");
        for (int kind = 0; kind < kKinds; ++kind) {
            // If 57 was the last report, the store may hold 57 or 58. With no report of this kind
            // but a base of 59, it may hold the old value or 59. With no base either, the loop had
            // not started and only the old value will do.
            const std::int64_t lastReturned =
                returned[std::size_t(kind)] ? returned[std::size_t(kind)] : known[std::size_t(kind)];
            // The write in flight when the child died may or may not have landed.
            const std::int64_t inFlight =
                returned[std::size_t(kind)] ? lastReturned + 1 : (base ? base : lastReturned);
            EXPECT_TRUE(now[std::size_t(kind)] == lastReturned || now[std::size_t(kind)] == inFlight)
                << "kind " << kind << ": holds " << now[std::size_t(kind)] << ", last returned write "
                << lastReturned;
        }
        // Taken from the store and not from the reports: an unreported write that landed is now
        // the value the next round must preserve.
        known = now;
        // An open SQLite connection must not be carried across a fork, so the store is closed
        // before the next round starts its child.
        SaveStore::destroyInstance();
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(writesReported, 100) << "the writer barely ran; the kills proved little";
    std::printf("crash test: %d kills, %ld returned writes checked\n", kRounds, writesReported);
}

}  // namespace
