#include "engine/io/WalCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Background.h"

namespace engine {

namespace {

using std::chrono::milliseconds;

// While a FULL checkpoint waits for readers it holds the writer's lock, so
// its waits stay short: a few tries of 20 us each, then give up and try
// later. A writer that never pauses leaves only moments between its commits
// to take the lock in; once the log is far past its bound, more tries.
constexpr int kBusyTries = 15;
constexpr int kUrgentBusyTries = 500;
constexpr auto kBusySleep = std::chrono::microseconds(20);

constexpr milliseconds kFlushMergeWindow{5};

int busyWait(void* tries, int triesSoFar) {
    if (triesSoFar >= *static_cast<const int*>(tries)) return 0;
    std::this_thread::sleep_for(kBusySleep);
    return 1;
}

}  // namespace

WalCheckpointer::WalCheckpointer(std::string databasePath, std::string vfsName, int boundPages,
                                 std::function<void()> onFlushed)
    : databasePath_(std::move(databasePath)),
      vfsName_(std::move(vfsName)),
      boundPages_(std::max(boundPages, 1)),
      onFlushed_(std::move(onFlushed)),
      inline_(background::isInline()) {
    if (inline_) {
        inlineDb_ = connect();
    } else {
        thread_ = std::thread([this] { run(); });
    }
}

WalCheckpointer::~WalCheckpointer() {
    if (inline_) {
        sqlite3_close(inlineDb_);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::request() {
    if (inline_) {
        inlineCheckpointWanted_ = true;
        workInline();
        return;
    }
    // Called after every commit while the log is long: once a request is
    // pending, later ones cost the caller nothing.
    if (checkpointPending_.exchange(true)) return;
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::requestFlush() {
    {
        std::lock_guard lock(mutex_);
        ++flushesRequested_;
    }
    if (inline_) {
        workInline();
        return;
    }
    wake_.notify_one();
}

bool WalCheckpointer::waitForFlushes(milliseconds timeout) {
    if (inline_) {
        // A sync that failed is tried again here, as the worker would, at
        // the worker's pace.
        const auto giveUpAt = std::chrono::steady_clock::now() + timeout;
        milliseconds retryIn{1};
        for (;;) {
            workInline();
            if (flushesCompleted() >= flushesRequested()) return true;
            if (std::chrono::steady_clock::now() + retryIn > giveUpAt) return false;
            std::this_thread::sleep_for(retryIn);
            retryIn = std::min(retryIn * 2, milliseconds{100});
        }
    }
    std::unique_lock lock(mutex_);
    const std::uint64_t wanted = flushesRequested_;
    return flushed_.wait_for(lock, timeout, [&] { return flushesCompleted_ >= wanted; });
}

std::uint64_t WalCheckpointer::flushesRequested() const {
    std::lock_guard lock(mutex_);
    return flushesRequested_;
}

std::uint64_t WalCheckpointer::flushesCompleted() const {
    std::lock_guard lock(mutex_);
    return flushesCompleted_;
}

// A connection that has not read the database yet does not know it is in
// WAL mode: its checkpoints silently do nothing (the log length comes back as
// -1) and it has no log file open. A read opens the log.
static void openLog(sqlite3* db) {
    sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1;", nullptr, nullptr, nullptr);
}

// Everything committed before the call survives a power loss once the log is
// synced: the next open replays it. Syncing the log needs no lock, so writers
// go on meanwhile, and unlike a checkpoint it never lets the log start over
// (a writer that starts the log over syncs its new header itself, which would
// put an fsync on the writer's thread after every flush).
bool WalCheckpointer::syncLog(sqlite3* db) {
    openLog(db);
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
        !log->pMethods) {
        return false;
    }
    return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

// Only a writer starts the log over once a checkpoint has copied all of it,
// and SQLite has that writer sync the log's new header before anything else
// goes into it. The first writer after a checkpoint would be the store's
// thread; writing first here keeps that fsync off it. The write sets the
// schema version to what it already is. A writer already at work wins the
// race and this does nothing.
void WalCheckpointer::startLogOver(sqlite3* db) {
    int rc = SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    long long version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        version = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    if (version < 0) return;
    rc = sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(version) + ";").c_str(), nullptr, nullptr,
                      nullptr);
    (void)rc;  // a busy writer or a failing disk: the store's thread starts the log over instead
}

// True when the checkpoint copied the whole log as it stood when it began.
bool WalCheckpointer::checkpoint(sqlite3* db) {
    openLog(db);
    int logFrames = -1;
    int copiedFrames = -1;
    int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    bool complete = rc == SQLITE_OK && logFrames >= 0 && copiedFrames >= logFrames;
    if (rc == SQLITE_OK && logFrames >= boundPages_) {
        // The writer has not paused long enough for the log to start over.
        busyTries_ = logFrames >= 2 * boundPages_ ? kUrgentBusyTries : kBusyTries;
        rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_FULL, &logFrames, &copiedFrames);
        busyTries_ = kBusyTries;
        if (rc == SQLITE_OK) {
            bounding_.fetch_add(1);
            complete = logFrames >= 0 && copiedFrames >= logFrames;
        }
    }
    if (complete) {
        completed_.fetch_add(1);
        startLogOver(db);
    }
    return complete;
}

sqlite3* WalCheckpointer::connect() {
    sqlite3* db = nullptr;
    // No CREATE flag: if the file vanished we must not make an empty one.
    if (sqlite3_open_v2(databasePath_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        vfsName_.empty() ? nullptr : vfsName_.c_str()) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_handler(db, &busyWait, &busyTries_);
    sqlite3_wal_autocheckpoint(db, 0);
    // NORMAL syncs the log before each checkpoint and the database after
    // one that completes: exactly what a flush promises.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    // An empty log gets its header from the first writer; let that be us.
    openLog(db);
    startLogOver(db);
    return db;
}

void WalCheckpointer::workInline() {
    // A checkpoint commits (it starts the log over), and a commit may ask
    // for another: that one waits for the next request.
    if (inlineWorking_) return;
    inlineWorking_ = true;
    if (!inlineDb_) inlineDb_ = connect();  // the disk may have come back
    std::uint64_t flushTarget = 0;
    {
        std::lock_guard lock(mutex_);
        flushTarget = flushesRequested_;
    }
    if (flushesCompleted() < flushTarget && inlineDb_ && syncLog(inlineDb_)) {
        {
            std::lock_guard lock(mutex_);
            flushesCompleted_ = std::max(flushesCompleted_, flushTarget);
        }
        if (onFlushed_) onFlushed_();
    }
    if (inlineCheckpointWanted_) inlineCheckpointWanted_ = !(inlineDb_ && checkpoint(inlineDb_));
    inlineWorking_ = false;
}

void WalCheckpointer::run() {
    sqlite3* db = connect();
    // A failed checkpoint is tried again without waiting for a new request:
    // the request that asked for it may have been the last for a while. A
    // pending flush is retried soon; a plain checkpoint backs off further.
    constexpr milliseconds kFirstFlushRetry{1};
    constexpr milliseconds kLongestFlushRetry{100};
    constexpr milliseconds kFirstRetry{20};
    constexpr milliseconds kLongestRetry{1000};
    milliseconds retryIn{0};  // 0: nothing left to do, wait for a request
    bool checkpointWanted = false;
    for (;;) {
        std::uint64_t flushTarget = 0;
        bool flushPending = false;
        {
            std::unique_lock lock(mutex_);
            auto wanted = [this] { return requested_ || stopping_ || flushesCompleted_ < flushesRequested_; };
            if (retryIn.count() > 0) {
                wake_.wait_for(lock, retryIn, wanted);
            } else {
                wake_.wait(lock, wanted);
            }
            // Flushes come in runs (the game flushes after each of a few
            // writes); one sync a little later carries out the whole run.
            if (!stopping_ && flushesCompleted_ < flushesRequested_) {
                wake_.wait_for(lock, kFlushMergeWindow, [this] { return stopping_; });
            }
            if (stopping_) break;
            checkpointWanted = checkpointWanted || std::exchange(requested_, false);
            checkpointPending_ = false;
            flushTarget = flushesRequested_;
            flushPending = flushesCompleted_ < flushTarget;
        }
        if (!db) db = connect();  // the disk may have come back
        bool failed = false;
        if (flushPending) {
            if (db && syncLog(db)) {
                {
                    std::lock_guard lock(mutex_);
                    flushesCompleted_ = std::max(flushesCompleted_, flushTarget);
                }
                flushed_.notify_all();
                if (onFlushed_) onFlushed_();
            } else {
                failed = true;
            }
        }
        if (checkpointWanted) {
            checkpointWanted = !(db && checkpoint(db));
            failed = failed || checkpointWanted;
        }
        if (!failed) {
            retryIn = milliseconds{0};
        } else if (flushPending) {
            retryIn = std::clamp(retryIn * 2, kFirstFlushRetry, kLongestFlushRetry);
        } else {
            retryIn = std::clamp(retryIn * 2, kFirstRetry, kLongestRetry);
        }
    }
    sqlite3_close(db);
}

}  // namespace engine
