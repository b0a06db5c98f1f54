#pragma once
// SaveStore: the persistent key-value store that holds the player's progress.
// Each key holds either an integer (64-bit) or a string.
//
// Durability. Every write is committed before its call returns, so it
// survives a crash or kill of the process from then on. `flush` asks for more:
// that everything written before it survive a power loss too. It only records
// the request; the store's worker thread carries it out, by syncing the
// write-ahead log (flushes that come together share one sync, and a sync that
// fails is retried until it succeeds). A flush is durable once the worker has
// done it: waitForFlushes waits for that, and closing the store
// (destroyInstance, or open() of another) waits for pending flushes first.
// Killing the process at any moment never corrupts the store. Several writes
// can be grouped so that they commit together or not at all (Transaction,
// runInTransaction).
//
// Storage. One SQLite database, the file kFileName in the writable folder, in
// WAL mode with synchronous=NORMAL: a commit appends to the write-ahead log
// with a write() and no fsync. SQLite's automatic checkpoint is off; the
// worker, with its own connection, copies the log into the database as it
// grows, starts it over, keeps it bounded (options) and does the fsyncs. A
// call on the caller's thread waits for the disk only when it commits in the
// instant the worker starts the log over, or, under writes that never pause,
// while the worker bounds the log (see WalCheckpointer.h). The schema and how
// to read a save with the sqlite3 tool are in docs/save-store.md. When the
// worker falls far behind (a machine that leaves it no processor), the
// caller's write that takes the log near options.hardBoundPages copies the log
// back itself, so the log never grows past that hard bound, under any load.
//
// Broken stores. A store that fails SQLite's quick check when it is opened (or
// is not a database at all) is moved aside whole, the log first, then the
// database and its index, to kFileName + ".broken-<seconds since the epoch>"
// (plus "-wal" and "-shm"); a fresh store starts and every entry that can
// still be read from the broken one is copied into it (salvagedEntryCount).
// A move cut short by a kill is finished at the next open; a moved-aside log
// is never applied to any database but its own. A store whose file
// cannot be written (read-only) runs in memory holding the file's entries; a
// store whose file is not a file (a folder), or that cannot be opened for any
// other reason (no writable folder, locked), runs in memory, empty. Either
// way reads and writes work for the session, nothing persists, and state()
// says why, so the program can tell the player.
//
// Writes the disk refuses. A persistent store whose disk stops taking writes
// (full, a log file another user owns, an I/O error) holds every write from
// then on in memory, over a copy of what the file holds: play goes on, reads
// see the held writes, and trouble() says why. The held writes are tried
// again at most once a second (retryHeldWrites, and any write), and all of
// them go to the file in one group as soon as the disk takes them; groups
// keep their all-or-nothing rule throughout.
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
// Transaction holds the store for its thread until it ends. Only the worker
// touches the disk beyond the log; it never calls back into the store. Reads
// and writes never throw: a failed write returns false and changes nothing.
// REQUIRES: one process at a time writes a store (the program holds an
// InstanceLock on its data folder).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveCallTimings;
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
    int checkpointPages = 128;
    // Log length, in pages, at which the worker briefly holds writers up to
    // let the log start over: only a writer that never pauses gets there (see
    // WalCheckpointer.h). At least checkpointPages.
    int boundPages = 1024;
    // Log length, in pages, that the log never passes: short of it, the
    // writer itself copies the log back and has it start over, when the
    // worker has not (a machine that leaves it no processor). 0: twice
    // boundPages. At least boundPages + 16.
    int hardBoundPages = 0;
    // Longest wait, in milliseconds, for a lock held by another connection:
    // the worker bounding the log (well under a millisecond), or an outside
    // tool writing to the save.
    int busyTimeoutMs = 100;
    // Shortest time, in milliseconds, between two tries to write what the
    // disk refused: on a full disk each try costs a failed write.
    int heldWritesRetryMs = 1000;
    // The SQLite VFS to open the database with; empty for the default. Tests
    // name one that injects faults.
    std::string vfsName;
    // When not empty, the store times each of its public calls on the thread
    // that makes it and writes the histogram to this file once it has closed
    // (see SaveCallTimings.h). Empty: nothing is timed.
    std::string callTimingsFile;
    // When set, called after each sync that carried out a flush, on the
    // store's worker thread (inline: the caller's; engine/core/Background.h).
    // A page hands the folder on to its lasting storage from here.
    std::function<void()> onFlushed;
};

// What open() made of the folder it was given.
enum class SaveStoreState {
    Persistent,    // the file in the folder holds the store
    NoFolder,      // in memory: no folder was given
    ReadOnlyFile,  // in memory, holding the file's entries: it cannot be written
    NotAFile,      // in memory: the save's path is a folder or another non-file
    Unavailable,   // in memory: the folder or the file could not be opened
};

// Why a persistent store holds writes in memory (SaveStore::trouble).
struct SaveStoreTrouble {
    enum class Kind {
        None,          // every write reached the file
        DiskFull,      // the disk has no room left
        NotPermitted,  // a file of the save or its folder may not be written; `file` names it
        Busy,          // another program holds the save locked
        DiskError,     // the disk reported an error
    };
    Kind kind = Kind::None;
    std::string file;         // for NotPermitted: the file or folder that may not be written
    bool otherOwner = false;  // for NotPermitted: that file belongs to another user
};

class SaveStore {
public:
    static constexpr const char* kFileName = "save.db";

    static SaveStore& getInstance();
    // Closes any open store and opens the one in `folder` (created when
    // missing). Returns isPersistent() of the new store; state() says why not.
    // REQUIRES: no other thread is using the store being closed.
    static bool open(const std::string& folder, const SaveStoreOptions& options = {});
    // Waits (up to a few seconds) for pending flushes, then closes the store.
    // REQUIRES: no other thread is using the store.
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

    // Asks the worker to make every write committed so far durable against
    // power loss, and returns at once: true when the request is recorded.
    // Inside a transaction the request is made when the outermost one ends.
    // False when the store is in memory.
    bool flush();
    // Blocks until every flush asked for so far has been carried out, or
    // `timeout` has passed. True when none is left pending (always in memory).
    // While writes are held, flushes asked for meanwhile wait for the disk:
    // false at once.
    bool waitForFlushes(std::chrono::milliseconds timeout);
    // Flushes asked for and carried out so far; for tests and diagnostics.
    [[nodiscard]] std::uint64_t requestedFlushCount() const;
    [[nodiscard]] std::uint64_t completedFlushCount() const;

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

    [[nodiscard]] bool isPersistent() const { return state_ == SaveStoreState::Persistent; }
    [[nodiscard]] SaveStoreState state() const { return state_; }
    // The database file; empty in memory.
    [[nodiscard]] const std::string& filePath() const { return path_; }
    // The save's file, persistent or not; empty when no folder was given.
    [[nodiscard]] const std::string& savePath() const { return savePath_; }
    // Where a broken store was moved at open; empty when none was.
    [[nodiscard]] const std::string& movedAsidePath() const { return movedAside_; }
    // Entries copied from the moved-aside store into the fresh one.
    [[nodiscard]] int salvagedEntryCount() const { return salvaged_; }
    // Worker checkpoints completed so far, and those that held writers up
    // to bound the log; for tests and diagnostics.
    [[nodiscard]] std::uint64_t backgroundCheckpointCount() const;
    [[nodiscard]] std::uint64_t boundingCheckpointCount() const;

    // True while writes the disk refused are held in memory.
    [[nodiscard]] bool isHoldingWrites() const { return holding_; }
    // Why writes are held; Kind::None while none are. The last refusal's
    // reason, kept until the held writes reach the file.
    [[nodiscard]] SaveStoreTrouble trouble() const;
    // Times the store began holding writes since it opened: a caller that
    // tells the player can tell each new stretch apart.
    [[nodiscard]] int troubleCount() const { return troubleCount_; }
    // Tries to write the held writes to the file, unless a try was made in
    // the last second or a group is open. True when none are held afterwards.
    bool retryHeldWrites();
    // Called, on the thread whose write the disk refused and with the store
    // held, each time the store begins holding writes; so a caller that
    // tells the player need not look at the store in between. Empty: none.
    void setHoldListener(std::function<void()> listener);

private:
    SaveStore(const std::string& folder, const SaveStoreOptions& options);

    enum class OpenResult { Ok, Broken, ReadOnly, Unavailable };
    OpenResult openAt(const std::string& path, std::vector<SaveEntry>* readOnlyEntries);
    OpenResult abandon(OpenResult result);
    void openInMemory(SaveStoreState why);
    bool prepareSchema();
    void close();
    void finishInterruptedMoveAside();
    [[nodiscard]] bool damagedWithoutLog() const;
    std::string brokenName() const;
    void moveAside();
    // Writes the entries in one group; the number written, 0 when it failed.
    int copyIn(const std::vector<SaveEntry>& entries);

    // One write as the caller asked for it, kept while a group is open so
    // that the group can move to memory whole if the disk refuses it.
    struct Write {
        std::string key;
        enum class Kind { Integer, String, Delete } kind = Kind::Integer;
        std::int64_t integer = 0;
        std::string text;
    };
    bool write(const Write& write);
    // SQLITE_OK, or the error the live connection gave.
    int stepWrite(const Write& write);
    // The disk refused a write or a commit: from now on the store runs on a
    // copy in memory, with every open group of the disk's moved there.
    void holdInMemory(int errorCode);
    SaveStoreTrouble troubleFor(int errorCode) const;
    bool writeHeldToDisk();
    // Statements of a connection: the live one, and while writes are held,
    // the disk's parked beside it.
    struct Connection {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* list = nullptr;
    };
    static void closeConnection(Connection& connection);
    bool prepareStatements(Connection& connection);
    void requestFlushNow();
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);
    static int onBusy(void* self, int triesSoFar);

    SaveStoreOptions options_;
    std::string path_;
    std::string savePath_;
    std::string movedAside_;
    int salvaged_ = 0;
    SaveStoreState state_ = SaveStoreState::NoFolder;

    mutable std::recursive_mutex mutex_;
    Connection live_;  // what reads and writes go to: the file's, or memory while writes are held
    Connection disk_;  // the file's, parked while writes are held
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::unique_ptr<SaveCallTimings> timings_;  // null unless options_.callTimingsFile is set

    std::chrono::steady_clock::time_point busySince_;  // when the current wait for a lock began
    std::chrono::milliseconds busyLimit_{100};         // how long the current wait may last
    int nextCheckpointRequestAt_ = 0;                  // log length, in pages, of the next request
    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
    bool flushAfterCommit_ = false;

    // Writes of the open groups, outermost first, and where each open
    // group's writes begin; empty outside a group and while writes are held.
    std::vector<Write> groupWrites_;
    std::vector<std::size_t> groupStarts_;
    bool holding_ = false;
    std::vector<std::string> heldKeys_;  // keys written since the hold began, in order, possibly repeated
    SaveStoreTrouble trouble_;
    int troubleCount_ = 0;
    std::function<void()> holdListener_;
    std::uint64_t heldFlushes_ = 0;  // flushes asked for while writes are held
    std::chrono::steady_clock::time_point nextRetry_;
    // After the disk ran out of room at a log length, checkpoints are asked
    // for well before it, so that the log starts over inside the room it has.
    int roomyCheckpointPages_ = 0;
    int lastLogPages_ = 0;  // the log's length after the last commit
    std::uint64_t writerCheckpoints_ = 0;
};

}  // namespace engine
