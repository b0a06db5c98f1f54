#include "engine/io/WalCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

WalCheckpointer::WalCheckpointer(std::string databasePath)
    : databasePath_(std::move(databasePath)), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::run() {
    sqlite3* db = nullptr;
    // No CREATE flag: if the file vanished we must not make an empty one.
    if (sqlite3_open_v2(databasePath_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    if (db) {
        // A busy database means the main connection is flushing; a retry
        // follows shortly, so waiting here would only delay shutdown.
        sqlite3_busy_timeout(db, 0);
        sqlite3_wal_autocheckpoint(db, 0);
    }
    // A checkpoint that meets a busy database or a reader copies only part of
    // the log. The request that asked for it may have been the last for a
    // while, so keep trying, backing off to once a second, until the log is
    // copied whole, instead of leaving its end behind.
    using std::chrono::milliseconds;
    constexpr milliseconds kFirstRetry{20};
    constexpr milliseconds kLongestRetry{1000};
    milliseconds retryIn{0};  // 0: nothing left to copy, wait for a request
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            auto wanted = [this] { return requested_ || stopping_; };
            if (retryIn.count() > 0) {
                wake_.wait_for(lock, retryIn, wanted);
            } else {
                wake_.wait(lock, wanted);
            }
            if (stopping_) break;
            requested_ = false;
        }
        if (!db) continue;
        // A connection that has not read the database yet does not know it is
        // in WAL mode, and its checkpoints silently do nothing (the log length
        // comes back as -1). A read opens the log.
        sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1;", nullptr, nullptr, nullptr);
        int logFrames = -1;
        int copiedFrames = -1;
        const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
        const bool complete = rc == SQLITE_OK && logFrames >= 0 && copiedFrames >= logFrames;
        if (rc == SQLITE_OK && logFrames >= 0) completed_.fetch_add(1);
        retryIn = complete ? milliseconds{0} : std::clamp(retryIn * 2, kFirstRetry, kLongestRetry);
    }
    sqlite3_close(db);
}

}  // namespace engine
