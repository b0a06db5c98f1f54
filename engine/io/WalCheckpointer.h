#pragma once
// WalCheckpointer: a worker thread with its own connection to a WAL-mode
// SQLite database, which copies the write-ahead log back into the database
// (a PASSIVE checkpoint) whenever it is asked to.
//
// The SaveStore owns one and asks it after a commit that leaves the log long.
// Checkpointing here instead of inside the commit keeps the occasional
// multi-millisecond copy and fsync off the main thread. A PASSIVE checkpoint
// never takes the writer's lock, and this connection never waits for a lock,
// so writers are never held up. A checkpoint that could not copy the whole
// log (a reader or the main connection was in the way) is tried again, backing
// off from 20 ms to once a second, until it does or a new request comes.
//
// Valid from construction to destruction; the destructor stops and joins the
// thread and closes its connection. `request` is thread-safe and never blocks
// for more than a brief lock.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WalCheckpointer {
public:
    // REQUIRES: databasePath names an existing database already in WAL mode.
    explicit WalCheckpointer(std::string databasePath);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for one checkpoint soon; requests made while one is pending merge.
    void request();

    // Checkpoints that ran to the end without an error; for tests and
    // diagnostics.
    [[nodiscard]] std::uint64_t completedCount() const { return completed_.load(); }

private:
    void run();

    const std::string databasePath_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::atomic<std::uint64_t> completed_{0};
    std::thread thread_;  // last: starts after everything it reads exists
};

}  // namespace engine
