#pragma once
// WalCheckpointer: the save store's worker. A thread with its own connection
// to a WAL-mode SQLite database copies the write-ahead log back into the
// database (checkpoints) when the log grows, and carries out flushes: a flush
// is a request to make every commit made before it survive a power loss.
//
// The SaveStore owns one. Requests come from the store's thread and only
// record what is wanted (a brief lock and a wake-up); the copying and every
// fsync happen here. A flush is carried out by syncing the log (the next open
// replays it); flushes asked for within a few milliseconds of each other
// share one sync. A sync or checkpoint that fails (a failed write or sync, a
// reader in the way) is tried again, within milliseconds while a flush waits
// for it, until it succeeds.
//
// Keeping the log bounded. A PASSIVE checkpoint never holds up the writer,
// but the log only starts over once a checkpoint has caught up with the last
// commit, which a writer that never pauses does not allow. When the log has
// reached `boundPages`, this worker runs a FULL checkpoint instead: it holds
// the write lock while it copies what the last passive pass left and syncs,
// so a commit of the writer waits that long (the time of two fsyncs), and the
// log starts over. Its wait for readers is short; an outside reader that
// holds an old snapshot makes it give up and try again later instead of
// holding the writer up. Under a load with pauses (the game's) the passive
// checkpoints keep the log short and this never runs.
//
// Starting the log over: SQLite has the first writer after a checkpoint that
// copied everything sync the log's new header. The worker writes first (a
// write that changes nothing), so that fsync is its own unless the store's
// thread commits in that instant.
//
// Inline (engine/core/Background.h: a page without threads, or a test that
// asks for it) there is no thread: the caller does the work within request
// and requestFlush, each flush its own sync, and one that fails stays
// pending; waitForFlushes and every later request try it again.
//
// `onFlushed`, when set, is called after every sync that carried out a flush,
// on the worker's thread (inline, the caller's): what a flush made durable
// may need one more step to reach lasting storage (a page's database).
//
// Valid from construction to destruction; the destructor stops and joins the
// thread (pending flushes are abandoned: wait for them first) and closes its
// connection. Every public function is thread-safe.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    // REQUIRES: databasePath names an existing database already in WAL mode.
    // `vfsName` is the SQLite VFS to open it with; empty for the default.
    WalCheckpointer(std::string databasePath, std::string vfsName, int boundPages,
                    std::function<void()> onFlushed = {});
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for one checkpoint soon; requests made while one is pending merge.
    void request();
    // Asks for a flush of every commit made so far.
    void requestFlush();
    // Blocks until every flush requested so far has been carried out, or
    // `timeout` has passed. True when none is left pending.
    bool waitForFlushes(std::chrono::milliseconds timeout);

    // Flushes requested and carried out so far; equal when none is pending.
    [[nodiscard]] std::uint64_t flushesRequested() const;
    [[nodiscard]] std::uint64_t flushesCompleted() const;
    // Checkpoints that copied the whole log, and FULL ones run to bound it;
    // for tests and diagnostics.
    [[nodiscard]] std::uint64_t completedCount() const { return completed_.load(); }
    [[nodiscard]] std::uint64_t boundingCount() const { return bounding_.load(); }

private:
    void run();
    // Inline: carries out what is wanted now. REQUIRES: mutex_ not held.
    void workInline();
    sqlite3* connect();
    bool syncLog(sqlite3* db);
    void startLogOver(sqlite3* db);
    bool checkpoint(sqlite3* db);

    const std::string databasePath_;
    const std::string vfsName_;
    const int boundPages_;
    const std::function<void()> onFlushed_;
    const bool inline_;
    sqlite3* inlineDb_ = nullptr;  // inline: the connection, made on first use
    bool inlineCheckpointWanted_ = false;
    bool inlineWorking_ = false;  // inline: a request from within the work waits for the next
    int busyTries_ = 15;          // the worker's own: how long its connection waits for a lock
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    bool requested_ = false;
    std::atomic<bool> checkpointPending_{false};
    bool stopping_ = false;
    std::uint64_t flushesRequested_ = 0;
    std::uint64_t flushesCompleted_ = 0;
    std::atomic<std::uint64_t> completed_{0};
    std::atomic<std::uint64_t> bounding_{0};
    std::thread thread_;  // last: starts after everything it reads exists
};

}  // namespace engine
