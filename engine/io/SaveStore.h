#pragma once
// SaveStore: the persistent key-value store that holds the player's progress.
// Each key holds either an integer (64-bit) or a string.
//
// Durability. Every write is committed before its call returns, so it
// survives a crash or kill of the process from then on; `flush` also makes
// everything written so far survive a power loss. Killing the process at any
// moment never corrupts the store. Several writes can be grouped so that they
// commit together or not at all (Transaction, runInTransaction).
//
// Storage. One SQLite database, the file kFileName in the writable folder, in
// WAL mode with synchronous=NORMAL: a commit appends to the write-ahead log
// without an fsync. The automatic checkpoint is off; a worker thread with its
// own connection checkpoints when the log grows, and `flush` is a full
// checkpoint (with fsync) that empties the log. The schema and how to read a
// save with the sqlite3 tool are in docs/save-store.md.
//
// Broken stores. A store that fails SQLite's quick check when it is opened (or
// is not a database at all) is moved aside whole, the database with its -wal
// and -shm files, to kFileName + ".broken-<seconds since the epoch>" (plus
// "-wal" and "-shm"), and a fresh store starts. A store that cannot be opened
// for any other reason (no writable folder, permissions, locked) is left
// untouched and the store runs in memory for this session: reads and writes
// work, nothing persists, isPersistent() is false.
//
// Types. An integer read of a key holding a string gives the caller's default,
// and so does a string read of a key holding an integer; writing a key
// replaces its value and its type. getIntegerForKey clamps a stored value
// outside the int range to INT_MIN or INT_MAX.
//
// Ownership and threads. getInstance opens the store in FileUtils' writable
// folder on first use (in memory when none is set); open() chooses the
// folder; destroyInstance closes it (tests reset with it). The game uses it
// from the main thread; every function is nonetheless thread-safe, and a
// Transaction holds the store for its thread until it ends. Reads and writes
// never throw: a failed write returns false and changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

// One entry, as forEachEntry reports it.
struct SaveEntry {
    enum class Type { Integer, String };
    std::string key;
    Type type = Type::Integer;
    std::int64_t integer = 0;  // when type is Integer
    std::string text;          // when type is String
};

struct SaveStoreOptions {
    // Log length, in pages (4 KiB each), after which the worker checkpoints.
    // A writer that never pauses keeps the worker from catching up; at eight
    // times this length a commit checkpoints inline (milliseconds, once).
    int checkpointPages = 128;
    // Longest wait, in milliseconds, for a lock held by another connection
    // (another process, or the worker finishing a checkpoint before a flush).
    int busyTimeoutMs = 2000;
};

class SaveStore {
public:
    static constexpr const char* kFileName = "save.db";

    static SaveStore& getInstance();
    // Closes any open store and opens the one in `folder` (created when
    // missing). Returns isPersistent() of the new store.
    static bool open(const std::string& folder, const SaveStoreOptions& options = {});
    static void destroyInstance();

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The stored value, or `defaultValue` when the key is absent or holds the
    // other type.
    [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue);
    [[nodiscard]] std::int64_t getInteger64ForKey(const std::string& key, std::int64_t defaultValue);
    [[nodiscard]] std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    // True once committed (inside a transaction: once it is part of it).
    bool setIntegerForKey(const std::string& key, std::int64_t value);
    bool setStringForKey(const std::string& key, const std::string& value);
    // True when the key is absent afterwards.
    bool deleteValueForKey(const std::string& key);

    // Makes every committed write durable against power loss. Inside a
    // transaction it takes effect when the outermost one commits. False when
    // the store is in memory or the checkpoint could not complete.
    bool flush();

    // Calls `visit` for every entry, in key order. The entries are read first,
    // so `visit` may use the store.
    void forEachEntry(const std::function<void(const SaveEntry&)>& visit);

    // A group of writes that commit together or not at all. Construct it, write
    // through the store as usual, then commit(); destroying it uncommitted
    // rolls every write of the group back. Groups nest: an inner group's
    // writes become part of the outer one, and rolling an inner group back
    // undoes only its own writes. If any write inside a group fails, every
    // later write of the group is refused, and commit() of that group and of
    // the groups around it rolls back and returns false.
    // REQUIRES: the store outlives the Transaction.
    class Transaction {
    public:
        explicit Transaction(SaveStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // True when the group's writes are committed (or, nested, kept).
        bool commit();
        void rollback();

    private:
        SaveStore& store_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool open_ = false;
    };

    // Runs `writes` in a Transaction and commits it; if `writes` throws, the
    // group is rolled back and the exception propagates.
    bool runInTransaction(const std::function<void()>& writes);

    [[nodiscard]] bool isPersistent() const { return persistent_; }
    // The database file; empty in memory.
    [[nodiscard]] const std::string& filePath() const { return path_; }
    // Where a broken store was moved at open; empty when none was.
    [[nodiscard]] const std::string& movedAsidePath() const { return movedAside_; }
    // Worker checkpoints completed so far; for tests and diagnostics.
    [[nodiscard]] std::uint64_t backgroundCheckpointCount() const;

private:
    SaveStore(const std::string& folder, const SaveStoreOptions& options);

    enum class OpenResult { Ok, Broken, Unavailable };
    OpenResult openAt(const std::string& path);
    OpenResult abandon(OpenResult result);
    void openInMemory();
    bool prepareSchema();
    void close();
    void moveAside();
    bool writeStep(sqlite3_stmt* statement);
    bool checkpointNow();
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);

    SaveStoreOptions options_;
    std::string path_;
    std::string movedAside_;
    bool persistent_ = false;

    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStatement_ = nullptr;
    sqlite3_stmt* upsertStatement_ = nullptr;
    sqlite3_stmt* deleteStatement_ = nullptr;
    sqlite3_stmt* listStatement_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;

    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
    bool flushAfterCommit_ = false;
};

}  // namespace engine
