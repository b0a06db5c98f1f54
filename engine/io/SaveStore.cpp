#include "engine/io/SaveStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveCallTimings.h"
#include "engine/io/SaveSalvage.h"
#include "engine/io/WalCheckpointer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex instanceMutex;
SaveStore* instance = nullptr;

// STRICT keeps a value exactly as bound: the text "5" stays text, so a type
// never changes behind the game's back, and the CHECK keeps outside tools from
// storing reals or blobs that no reader understands.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") STRICT, WITHOUT ROWID;";

constexpr int kSchemaVersion = 1;

constexpr const char* kListSql = "SELECT key, value FROM entries ORDER BY key;";

// Closing waits this long for pending flushes; past it the close itself
// still checkpoints, and only a failing disk takes that long.
constexpr std::chrono::milliseconds kCloseDrain{5000};

constexpr std::chrono::microseconds kBusySleep{10};

// How long the writer waits for the worker or a reader when it bounds the
// log itself: long enough for a starved worker to get a processor back, and
// short enough that an outside tool holding an old snapshot for good only
// costs a pause.
constexpr std::chrono::milliseconds kHardBoundBusyLimit{2000};

// The writer starts copying the log back this many pages short of the hard
// bound: a commit of the worker's can slip in between the copy and the
// writer's next commit, and the log then starts over one commit later, so it
// overshoots where the copy began by a few commits' frames, never by this.
constexpr int kHardBoundMargin = 16;

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The single text a one-row pragma answers, or empty.
std::string pragmaText(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    *rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(statement);
        if (*rc == SQLITE_ROW) {
            if (const auto* text = sqlite3_column_text(statement, 0))
                answer = reinterpret_cast<const char*>(text);
            *rc = sqlite3_step(statement);  // a second row means more findings
            if (*rc == SQLITE_ROW) {
                answer += "\n...";
                *rc = SQLITE_DONE;
            }
        }
        if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return answer;
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    // A file cut off inside a page reads short: damaged like any other.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || rc == SQLITE_IOERR_SHORT_READ;
}

// The first `size` bytes of a file from `offset`; empty when it is shorter.
std::string readBytes(const std::string& path, std::streamoff offset, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.seekg(offset) || !in.read(bytes.data(), std::streamsize(size))) return {};
    return bytes;
}

// True when an index file was made for this very log: the salts of the log's
// header are copied into the index's header (the log header's bytes 16-23,
// the index header's 32-39), and they change whenever the log starts over.
bool indexBelongsToLog(const std::string& indexPath, const std::string& logPath) {
    const std::string logSalts = readBytes(logPath, 16, 8);
    const std::string indexSalts = readBytes(indexPath, 32, 8);
    return !logSalts.empty() && logSalts == indexSalts && logSalts != std::string(8, '\0');
}

void bindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// Resets a statement when a read or write through it ends, whatever the path.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Every row of a "SELECT key, value" statement; stops at the first error.
std::vector<SaveEntry> stepEntries(sqlite3_stmt* statement) {
    std::vector<SaveEntry> entries;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        SaveEntry entry;
        const auto* key = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        entry.key.assign(key ? key : "", std::size_t(sqlite3_column_bytes(statement, 0)));
        if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
            entry.type = SaveEntry::Type::Integer;
            entry.integer = sqlite3_column_int64(statement, 1);
        } else {
            entry.type = SaveEntry::Type::String;
            const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 1));
            entry.text.assign(text ? text : "", std::size_t(sqlite3_column_bytes(statement, 1)));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

SaveStore& SaveStore::getInstance() {
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = new SaveStore(FileUtils::getInstance().getWritablePath(), SaveStoreOptions{});
        SingletonRegistry::add(&SaveStore::destroyInstance);
    }
    return *instance;
}

bool SaveStore::open(const std::string& folder, const SaveStoreOptions& options) {
    std::lock_guard lock(instanceMutex);
    delete instance;
    instance = nullptr;
    const auto openStart = std::chrono::steady_clock::now();
    instance = new SaveStore(folder, options);
    if (instance->timings_) instance->timings_->recordOpen(std::chrono::steady_clock::now() - openStart);
    SingletonRegistry::add(&SaveStore::destroyInstance);
    return instance->isPersistent();
}

void SaveStore::destroyInstance() {
    std::lock_guard lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

SaveStore::SaveStore(const std::string& folder, const SaveStoreOptions& options) : options_(options) {
    options_.boundPages = std::max(options_.boundPages, options_.checkpointPages);
    if (options_.hardBoundPages <= 0) options_.hardBoundPages = 2 * options_.boundPages;
    options_.hardBoundPages = std::max(options_.hardBoundPages, options_.boundPages + kHardBoundMargin);
    busyLimit_ = std::chrono::milliseconds(options_.busyTimeoutMs);
    if (!options_.callTimingsFile.empty()) timings_ = std::make_unique<SaveCallTimings>();
    if (folder.empty()) {
        openInMemory(SaveStoreState::NoFolder);
        return;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    savePath_ = (fs::path(folder) / kFileName).string();
    if (fs::exists(savePath_, error) && !fs::is_regular_file(savePath_, error)) {
        openInMemory(SaveStoreState::NotAFile);
        return;
    }
    finishInterruptedMoveAside();
    std::vector<SaveEntry> readOnlyEntries;
    OpenResult result = openAt(savePath_, &readOnlyEntries);
    if (result == OpenResult::Broken) {
        moveAside();
        result = openAt(savePath_, &readOnlyEntries);
    }
    if (result == OpenResult::Ok) {
        path_ = savePath_;
        state_ = SaveStoreState::Persistent;
        checkpointer_ = std::make_unique<WalCheckpointer>(path_, options_.vfsName, options_.boundPages,
                                                          options_.onFlushed);
        sqlite3_wal_hook(live_.db, &SaveStore::onWalCommit, this);
        if (!movedAside_.empty()) salvaged_ = copyIn(salvageSaveEntries(movedAside_));
        return;
    }
    if (result == OpenResult::ReadOnly) {
        openInMemory(SaveStoreState::ReadOnlyFile);
        copyIn(readOnlyEntries);
        return;
    }
    openInMemory(SaveStoreState::Unavailable);
}

SaveStore::~SaveStore() {
    const auto closeStart = std::chrono::steady_clock::now();
    close();
    if (timings_) {
        timings_->recordClose(std::chrono::steady_clock::now() - closeStart);
        timings_->writeTo(options_.callTimingsFile);
    }
}

SaveStore::OpenResult SaveStore::openAt(const std::string& path, std::vector<SaveEntry>* readOnlyEntries) {
    const int openRc = sqlite3_open_v2(path.c_str(), &live_.db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       options_.vfsName.empty() ? nullptr : options_.vfsName.c_str());
    if (openRc != SQLITE_OK) return abandon(isDamage(openRc) ? OpenResult::Broken : OpenResult::Unavailable);
    sqlite3_extended_result_codes(live_.db, 1);
    sqlite3_busy_handler(live_.db, &SaveStore::onBusy, this);

    // Checks come before anything that writes, so that a store we reject is
    // moved aside exactly as we found it.
    int rc = SQLITE_OK;
    const std::string check = pragmaText(live_.db, "PRAGMA quick_check;", &rc);
    if (rc != SQLITE_OK) return abandon(isDamage(rc) ? OpenResult::Broken : OpenResult::Unavailable);
    if (check != "ok") return abandon(OpenResult::Broken);
    // SQLite quietly opens a file it may not write read-only, and then every
    // write fails: the session's progress would be lost without a word.
    if (sqlite3_db_readonly(live_.db, "main") == 1) {
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(live_.db, kListSql, -1, &list, nullptr) == SQLITE_OK)
            *readOnlyEntries = stepEntries(list);
        sqlite3_finalize(list);
        return abandon(OpenResult::ReadOnly);
    }
    if (!prepareSchema()) {
        const int errorCode = sqlite3_extended_errcode(live_.db);
        // A sound database whose "entries" table has another shape is not ours
        // to change; it is kept, moved aside, and a clean store starts.
        return abandon((isDamage(errorCode) || errorCode == SQLITE_ERROR) ? OpenResult::Broken
                                                                          : OpenResult::Unavailable);
    }
    const std::string mode = pragmaText(live_.db, "PRAGMA journal_mode=WAL;", &rc);
    if (rc != SQLITE_OK || mode != "wal") return abandon(OpenResult::Unavailable);
    const std::string version = pragmaText(live_.db, "PRAGMA user_version;", &rc);
    if (rc == SQLITE_OK && version == "0") {
        exec(live_.db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";").c_str());
    }
    // NORMAL in WAL mode: a commit is a write() into the log, which outlives
    // the process; only checkpoints fsync.
    exec(live_.db, "PRAGMA synchronous=NORMAL;");
    // Our worker checkpoints instead; a commit that checkpoints itself costs
    // milliseconds on the main thread.
    sqlite3_wal_autocheckpoint(live_.db, 0);
    // The log starts over after a checkpoint that caught up; this trims the
    // file a burst of writes left behind to the length the worker allows.
    const long long logBytes = 4096LL * options_.boundPages;
    exec(live_.db, ("PRAGMA journal_size_limit=" + std::to_string(logBytes) + ";").c_str());
    return OpenResult::Ok;
}

SaveStore::OpenResult SaveStore::abandon(OpenResult result) {
    // Closing the last connection normally checkpoints and then deletes the
    // -wal and -shm files, even of a file SQLite has just rejected; a store we
    // give up on must keep its log for whoever looks at it.
    if (live_.db) sqlite3_db_config(live_.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
    return result;
}

void SaveStore::openInMemory(SaveStoreState why) {
    close();
    path_.clear();
    state_ = why;
    if (sqlite3_open_v2(":memory:", &live_.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        !prepareSchema()) {
        // Out of memory at start-up: leave live_.db null; every read gives its
        // default and every write reports failure.
        close();
    }
}

bool SaveStore::prepareSchema() {
    return exec(live_.db, kSchema) && prepareStatements(live_);
}

bool SaveStore::prepareStatements(Connection& connection) {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&connection.select, "SELECT value FROM entries WHERE key = ?1;"},
        {&connection.upsert,
         "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
         "excluded.value;"},
        {&connection.remove, "DELETE FROM entries WHERE key = ?1;"},
        {&connection.list, kListSql},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(connection.db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

void SaveStore::closeConnection(Connection& connection) {
    for (sqlite3_stmt** statement :
         {&connection.select, &connection.upsert, &connection.remove, &connection.list}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (connection.db) sqlite3_close_v2(connection.db);
    connection.db = nullptr;
}

void SaveStore::close() {
    // The last chance for writes the disk refused until now.
    if (holding_) writeHeldToDisk();
    if (checkpointer_) checkpointer_->waitForFlushes(kCloseDrain);
    // The worker's connection goes first, so that the file's is the last one
    // and SQLite checkpoints and removes the log as it closes.
    checkpointer_.reset();
    closeConnection(live_);
    closeConnection(disk_);
    holding_ = false;
}

std::string SaveStore::brokenName() const {
    std::string target = savePath_ + ".broken-" + std::to_string(Clock::nowSeconds());
    std::error_code error;
    for (int n = 2; fs::exists(target, error) || fs::exists(target + "-wal", error); ++n) {
        target = savePath_ + ".broken-" + std::to_string(Clock::nowSeconds()) + "-" + std::to_string(n);
    }
    return target;
}

void SaveStore::moveAside() {
    const std::string target = brokenName();
    std::error_code error;
    // The three files belong together: a log replayed against another
    // database would damage it, and support needs all three to look at it.
    // The log goes first: a kill after it leaves a log whose database is
    // missing, which the next open recognises and completes (see
    // finishInterruptedMoveAside); a database moved first would leave a log
    // that SQLite deletes as stale.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(savePath_ + suffix, error)) fs::rename(savePath_ + suffix, target + suffix, error);
        if (error) return;  // openAt will fail again and we fall back to memory
    }
    fs::rename(savePath_, target, error);
    if (!error) movedAside_ = target;
}

// A log on its own is applied to nothing but the database it was moved with:
// replayed over another save it would roll that save back. A move aside cut
// short leaves the log under its new name with the damaged database still in
// place: either with the index that came with the log (the kill came before
// the index moved), or, the index moved too, with a database that is damaged
// without any log. A log left behind in any other way stays as it is.
void SaveStore::finishInterruptedMoveAside() {
    std::error_code error;
    if (!fs::exists(savePath_, error) || fs::exists(savePath_ + "-wal", error)) return;
    const std::string prefix = fs::path(savePath_).filename().string() + ".broken-";
    for (fs::directory_iterator file(fs::path(savePath_).parent_path(), error), end; !error && file != end;
         file.increment(error)) {
        const std::string name = file->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, "-wal") != 0)
            continue;
        const std::string log = file->path().string();
        const std::string target = log.substr(0, log.size() - 4);
        if (fs::exists(target, error)) continue;
        const bool indexStayed = fs::exists(savePath_ + "-shm", error);
        const bool cutBeforeIndex = indexStayed && indexBelongsToLog(savePath_ + "-shm", log);
        const bool cutAfterIndex =
            !indexStayed && indexBelongsToLog(target + "-shm", log) && damagedWithoutLog();
        if (!cutBeforeIndex && !cutAfterIndex) continue;
        if (cutBeforeIndex) fs::rename(savePath_ + "-shm", target + "-shm", error);
        if (error) return;
        fs::rename(savePath_, target, error);
        if (!error) movedAside_ = target;
        return;
    }
}

// Opened immutable, SQLite reads the file as it is: no log, no index, no
// lock, and nothing made beside it.
bool SaveStore::damagedWithoutLog() const {
    sqlite3* db = nullptr;
    std::string uri = "file:";
    for (const char c : savePath_) {
        // The characters a URI's path cannot hold as they are.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             options_.vfsName.empty() ? nullptr : options_.vfsName.c_str());
    bool damaged = isDamage(rc);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        const std::string check = pragmaText(db, "PRAGMA quick_check;", &rc);
        damaged = rc == SQLITE_OK ? check != "ok" : isDamage(rc);
    }
    sqlite3_close(db);
    return damaged;
}

int SaveStore::copyIn(const std::vector<SaveEntry>& entries) {
    int copied = 0;
    Transaction group(*this);
    for (const SaveEntry& entry : entries) {
        const bool ok = entry.type == SaveEntry::Type::Integer ? setIntegerForKey(entry.key, entry.integer)
                                                               : setStringForKey(entry.key, entry.text);
        copied += ok;
    }
    return group.commit() ? copied : 0;
}

// ---------------------------------------------------------------- reads

std::int64_t SaveStore::getInteger64ForKey(const std::string& key, std::int64_t defaultValue) {
    SaveCallTimer timer(timings_.get(), "getIntegerForKey");
    std::lock_guard lock(mutex_);
    if (!live_.db) return defaultValue;
    StatementUse use{live_.select};
    bindKey(live_.select, key);
    if (sqlite3_step(live_.select) != SQLITE_ROW || sqlite3_column_type(live_.select, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    return sqlite3_column_int64(live_.select, 0);
}

int SaveStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::int64_t value = getInteger64ForKey(key, defaultValue);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

std::string SaveStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    SaveCallTimer timer(timings_.get(), "getStringForKey");
    std::lock_guard lock(mutex_);
    if (!live_.db) return defaultValue;
    StatementUse use{live_.select};
    bindKey(live_.select, key);
    if (sqlite3_step(live_.select) != SQLITE_ROW || sqlite3_column_type(live_.select, 0) != SQLITE_TEXT) {
        return defaultValue;
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(live_.select, 0));
    const int size = sqlite3_column_bytes(live_.select, 0);
    return text ? std::string(text, std::size_t(size)) : std::string();
}

void SaveStore::forEachEntry(const std::function<void(const SaveEntry&)>& visit) {
    std::vector<SaveEntry> entries;
    {
        // Only the reading is the store's; what `visit` does is the caller's.
        SaveCallTimer timer(timings_.get(), "forEachEntry");
        std::lock_guard lock(mutex_);
        if (!live_.db) return;
        StatementUse use{live_.list};
        entries = stepEntries(live_.list);
    }
    for (const SaveEntry& entry : entries) visit(entry);
}

// ---------------------------------------------------------------- writes

bool SaveStore::setIntegerForKey(const std::string& key, std::int64_t value) {
    SaveCallTimer timer(timings_.get(), "setIntegerForKey");
    return write({key, Write::Kind::Integer, value, {}});
}

bool SaveStore::setStringForKey(const std::string& key, const std::string& value) {
    SaveCallTimer timer(timings_.get(), "setStringForKey");
    return write({key, Write::Kind::String, 0, value});
}

bool SaveStore::deleteValueForKey(const std::string& key) {
    SaveCallTimer timer(timings_.get(), "deleteValueForKey");
    return write({key, Write::Kind::Delete, 0, {}});
}

int SaveStore::stepWrite(const Write& write) {
    sqlite3_stmt* statement = write.kind == Write::Kind::Delete ? live_.remove : live_.upsert;
    StatementUse use{statement};
    bindKey(statement, write.key);
    if (write.kind == Write::Kind::Integer) sqlite3_bind_int64(statement, 2, write.integer);
    if (write.kind == Write::Kind::String) {
        sqlite3_bind_text(statement, 2, write.text.data(), int(write.text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SaveStore::write(const Write& write) {
    std::lock_guard lock(mutex_);
    if (!live_.db) return false;
    // After a failed write SQLite may have ended the whole transaction on its
    // own; a later write would then commit by itself and break the group.
    if (transactionDepth_ > 0 && transactionFailed_) return false;
    if (holding_ && transactionDepth_ == 0 && std::chrono::steady_clock::now() >= nextRetry_)
        writeHeldToDisk();
    int rc = stepWrite(write);
    if (rc != SQLITE_OK && isPersistent() && !holding_) {
        holdInMemory(rc);
        if (holding_) rc = stepWrite(write);
    }
    if (rc != SQLITE_OK) {
        if (transactionDepth_ > 0) transactionFailed_ = true;
        return false;
    }
    if (holding_) {
        heldKeys_.push_back(write.key);
    } else if (transactionDepth_ > 0) {
        groupWrites_.push_back(write);
    }
    return true;
}

// ---------------------------------------------------------------- writes the disk refuses

void SaveStore::holdInMemory(int errorCode) {
    Connection memory;
    if (sqlite3_open_v2(":memory:", &memory.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        !exec(memory.db, kSchema) || !prepareStatements(memory)) {
        closeConnection(memory);
        return;  // out of memory: the write fails as it did
    }
    trouble_ = troubleFor(errorCode);
    ++troubleCount_;
    if (holdListener_) holdListener_();
    if ((errorCode & 0xff) == SQLITE_FULL || trouble_.kind == SaveStoreTrouble::Kind::DiskFull) {
        roomyCheckpointPages_ = std::max(4, std::min(options_.checkpointPages, lastLogPages_ / 2));
    }
    // The disk's open group, if any, is given up whole; it is replayed in
    // memory below, level by level, so that it still commits or rolls back
    // as one.
    if (!sqlite3_get_autocommit(live_.db)) exec(live_.db, "ROLLBACK;");
    std::vector<SaveEntry> entries;
    {
        StatementUse use{live_.list};
        entries = stepEntries(live_.list);
    }
    disk_ = live_;
    live_ = memory;
    holding_ = true;
    heldKeys_.clear();
    exec(live_.db, "BEGIN;");
    for (const SaveEntry& entry : entries) {
        stepWrite(entry.type == SaveEntry::Type::Integer
                      ? Write{entry.key, Write::Kind::Integer, entry.integer, {}}
                      : Write{entry.key, Write::Kind::String, 0, entry.text});
    }
    exec(live_.db, "COMMIT;");
    for (std::size_t level = 0; level < groupStarts_.size(); ++level) {
        exec(live_.db, "SAVEPOINT save_group;");
        const std::size_t end =
            level + 1 < groupStarts_.size() ? groupStarts_[level + 1] : groupWrites_.size();
        for (std::size_t i = groupStarts_[level]; i < end; ++i) {
            stepWrite(groupWrites_[i]);
            heldKeys_.push_back(groupWrites_[i].key);
        }
    }
    groupWrites_.clear();
    groupStarts_.clear();
    // A full log may start over once the worker has copied it back.
    if (checkpointer_) checkpointer_->request();
    nextRetry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.heldWritesRetryMs);
}

SaveStoreTrouble SaveStore::troubleFor(int errorCode) const {
    SaveStoreTrouble trouble;
    const int systemError = live_.db ? sqlite3_system_errno(live_.db) : 0;
    switch (errorCode & 0xff) {
        case SQLITE_FULL:
            trouble.kind = SaveStoreTrouble::Kind::DiskFull;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            trouble.kind = SaveStoreTrouble::Kind::Busy;
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            trouble.kind = SaveStoreTrouble::Kind::NotPermitted;
            break;
        default:
            if (systemError == ENOSPC || systemError == EDQUOT) {
                trouble.kind = SaveStoreTrouble::Kind::DiskFull;
            } else if (systemError == EACCES || systemError == EPERM || systemError == EROFS) {
                trouble.kind = SaveStoreTrouble::Kind::NotPermitted;
            } else {
                trouble.kind = SaveStoreTrouble::Kind::DiskError;
            }
    }
    if (trouble.kind != SaveStoreTrouble::Kind::NotPermitted) return trouble;
    // Name the file that stands in the way: the one we may not write, or,
    // failing that, one that another user owns.
    const std::string folder = fs::path(savePath_).parent_path().string();
    const std::string candidates[] = {savePath_ + "-wal", savePath_ + "-shm", savePath_, folder};
    for (const std::string& candidate : candidates) {
        struct stat status {};
        if (::stat(candidate.c_str(), &status) != 0) continue;
        const bool otherOwner = status.st_uid != ::geteuid();
        if (::access(candidate.c_str(), W_OK) != 0 || otherOwner) {
            trouble.file = candidate;
            trouble.otherOwner = otherOwner;
            return trouble;
        }
    }
    trouble.file = folder;
    return trouble;
}

void SaveStore::setHoldListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    holdListener_ = std::move(listener);
}

bool SaveStore::retryHeldWrites() {
    std::lock_guard lock(mutex_);
    if (!holding_) return true;
    if (transactionDepth_ > 0 || std::chrono::steady_clock::now() < nextRetry_) return false;
    return writeHeldToDisk();
}

bool SaveStore::writeHeldToDisk() {
    nextRetry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.heldWritesRetryMs);
    if (!holding_ || transactionDepth_ > 0) return !holding_;
    std::sort(heldKeys_.begin(), heldKeys_.end());
    heldKeys_.erase(std::unique(heldKeys_.begin(), heldKeys_.end()), heldKeys_.end());
    // Every held write goes in one group, as it stands in memory now: the
    // file then holds exactly what the game holds, or nothing new.
    std::swap(live_, disk_);
    int rc = exec(live_.db, "BEGIN IMMEDIATE;") ? SQLITE_OK : sqlite3_extended_errcode(live_.db);
    for (std::size_t i = 0; rc == SQLITE_OK && i < heldKeys_.size(); ++i) {
        Write held{heldKeys_[i], Write::Kind::Delete, 0, {}};
        {
            StatementUse use{disk_.select};
            bindKey(disk_.select, held.key);
            if (sqlite3_step(disk_.select) == SQLITE_ROW) {
                if (sqlite3_column_type(disk_.select, 0) == SQLITE_INTEGER) {
                    held.kind = Write::Kind::Integer;
                    held.integer = sqlite3_column_int64(disk_.select, 0);
                } else {
                    held.kind = Write::Kind::String;
                    const auto* text = static_cast<const char*>(sqlite3_column_blob(disk_.select, 0));
                    held.text.assign(text ? text : "", std::size_t(sqlite3_column_bytes(disk_.select, 0)));
                }
            }
        }
        rc = stepWrite(held);
    }
    if (rc == SQLITE_OK && !exec(live_.db, "COMMIT;")) rc = sqlite3_extended_errcode(live_.db);
    if (rc != SQLITE_OK) {
        const SaveStoreTrouble trouble = troubleFor(rc);
        if (!sqlite3_get_autocommit(live_.db)) exec(live_.db, "ROLLBACK;");
        std::swap(live_, disk_);
        trouble_ = trouble;
        if (trouble_.kind == SaveStoreTrouble::Kind::DiskFull) {
            roomyCheckpointPages_ = std::max(4, std::min(options_.checkpointPages, lastLogPages_ / 2));
        }
        if (checkpointer_) checkpointer_->request();
        return false;
    }
    closeConnection(disk_);  // the memory copy: the file holds it all now
    holding_ = false;
    heldKeys_.clear();
    trouble_ = {};
    // The flushes asked for meanwhile are passed on, one by one, so that
    // their count only ever grows.
    for (; heldFlushes_ > 0; --heldFlushes_) requestFlushNow();
    return true;
}

SaveStoreTrouble SaveStore::trouble() const {
    std::lock_guard lock(mutex_);
    return trouble_;
}

// ---------------------------------------------------------------- durability

bool SaveStore::flush() {
    SaveCallTimer timer(timings_.get(), "flush");
    std::lock_guard lock(mutex_);
    if (!live_.db || !isPersistent()) return false;
    if (transactionDepth_ > 0) {
        flushAfterCommit_ = true;
        return true;
    }
    requestFlushNow();
    return true;
}

void SaveStore::requestFlushNow() {
    if (holding_) {
        ++heldFlushes_;  // carried out once the held writes reach the file
        return;
    }
    if (checkpointer_) checkpointer_->requestFlush();
}

bool SaveStore::waitForFlushes(std::chrono::milliseconds timeout) {
    {
        // Waiting would not help: these wait for the disk to take writes.
        std::lock_guard lock(mutex_);
        if (heldFlushes_ > 0) return false;
    }
    const auto start = std::chrono::steady_clock::now();
    const bool done = !checkpointer_ || checkpointer_->waitForFlushes(timeout);
    if (timings_) timings_->recordWait(std::chrono::steady_clock::now() - start);
    return done;
}

std::uint64_t SaveStore::requestedFlushCount() const {
    std::lock_guard lock(mutex_);
    return (checkpointer_ ? checkpointer_->flushesRequested() : 0) + heldFlushes_;
}

std::uint64_t SaveStore::completedFlushCount() const {
    return checkpointer_ ? checkpointer_->flushesCompleted() : 0;
}

int SaveStore::onWalCommit(void* self, sqlite3* db, const char*, int pages) {
    auto* store = static_cast<SaveStore*>(self);
    store->lastLogPages_ = pages;
    // Only a note to the worker: it copies the log, and keeps it bounded when
    // writes never pause long enough for the log to start over.
    // A request every quarter of the threshold, not after every commit: a
    // worker asked without pause keeps taking locks the writer also needs,
    // and the log cannot start over while it does.
    int threshold = store->options_.checkpointPages;
    if (store->roomyCheckpointPages_ > 0) threshold = std::min(threshold, store->roomyCheckpointPages_);
    if (pages < threshold) {
        store->nextCheckpointRequestAt_ = threshold;
    } else if (pages >= store->nextCheckpointRequestAt_ && store->checkpointer_) {
        store->checkpointer_->request();
        store->nextCheckpointRequestAt_ = pages + std::max(1, threshold / 4);
    }
    // The worker bounds the log only when it gets a processor; on a machine
    // that starves it the log would grow without end. Past the hard bound
    // the writer copies the log back itself and has it start over: rare,
    // and worth the wait of a checkpoint.
    if (pages >= store->options_.hardBoundPages - kHardBoundMargin) {
        // A checkpoint of the worker's own is refused to us at once, not
        // waited for: we wait for it here, and it goes faster for it, since
        // no commit of ours is in its way meanwhile.
        store->busyLimit_ = kHardBoundBusyLimit;
        const auto giveUpAt = std::chrono::steady_clock::now() + kHardBoundBusyLimit;
        int rc = SQLITE_BUSY;
        while ((rc & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < giveUpAt) {
            rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            if ((rc & 0xff) == SQLITE_BUSY) std::this_thread::sleep_for(kBusySleep);
        }
        if (rc == SQLITE_OK) ++store->writerCheckpoints_;
        store->busyLimit_ = std::chrono::milliseconds(store->options_.busyTimeoutMs);
    }
    return SQLITE_OK;
}

int SaveStore::onBusy(void* self, int triesSoFar) {
    // SQLite's own busy timeout sleeps a whole millisecond first; the lock we
    // meet is almost always the worker's, held for well under that.
    auto* store = static_cast<SaveStore*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (triesSoFar == 0) {
        store->busySince_ = now;
        if (store->timings_) store->timings_->noteLocked();
    }
    if (now - store->busySince_ >= store->busyLimit_) return 0;
    std::this_thread::sleep_for(kBusySleep);
    return 1;
}

std::uint64_t SaveStore::backgroundCheckpointCount() const {
    return checkpointer_ ? checkpointer_->completedCount() : 0;
}

std::uint64_t SaveStore::boundingCheckpointCount() const {
    return checkpointer_ ? checkpointer_->boundingCount() : 0;
}

// ---------------------------------------------------------------- groups

SaveStore::Transaction::Transaction(SaveStore& store) : store_(store), lock_(store.mutex_) {
    SaveCallTimer timer(store_.timings_.get(), "Transaction");
    if (!store_.live_.db) return;
    if (store_.transactionDepth_ > 0 && store_.transactionFailed_) return;
    if (!exec(store_.live_.db, "SAVEPOINT save_group;")) {
        if (store_.transactionDepth_ > 0) store_.transactionFailed_ = true;
        return;
    }
    open_ = true;
    ++store_.transactionDepth_;
    if (!store_.holding_) store_.groupStarts_.push_back(store_.groupWrites_.size());
}

SaveStore::Transaction::~Transaction() {
    if (open_) rollback();
}

bool SaveStore::Transaction::commit() {
    SaveCallTimer timer(store_.timings_.get(), "Transaction::commit");
    if (!open_) return false;
    if (store_.transactionFailed_) {
        rollback();
        return false;
    }
    bool released = exec(store_.live_.db, "RELEASE save_group;");
    if (!released && store_.isPersistent() && !store_.holding_) {
        // The disk refused the commit: the group goes on in memory, whole.
        store_.holdInMemory(sqlite3_extended_errcode(store_.live_.db));
        released = store_.holding_ && exec(store_.live_.db, "RELEASE save_group;");
    }
    if (!released) {
        store_.transactionFailed_ = true;
        rollback();
        return false;
    }
    open_ = false;
    if (!store_.holding_) store_.groupStarts_.pop_back();
    if (--store_.transactionDepth_ == 0) {
        store_.groupWrites_.clear();
        if (std::exchange(store_.flushAfterCommit_, false)) store_.requestFlushNow();
    }
    return true;
}

void SaveStore::Transaction::rollback() {
    SaveCallTimer timer(store_.timings_.get(), "Transaction::rollback");
    if (!open_) return;
    open_ = false;
    // If SQLite already ended the transaction after an error there is nothing
    // left to undo, and these fail harmlessly.
    if (!sqlite3_get_autocommit(store_.live_.db)) {
        exec(store_.live_.db, "ROLLBACK TO save_group;");
        exec(store_.live_.db, "RELEASE save_group;");
    }
    if (!store_.holding_ && !store_.groupStarts_.empty()) {
        store_.groupWrites_.resize(store_.groupStarts_.back());
        store_.groupStarts_.pop_back();
    }
    if (--store_.transactionDepth_ == 0) {
        store_.transactionFailed_ = false;
        store_.groupWrites_.clear();
        // A flush asked for inside the group still covers what was committed
        // before it.
        if (std::exchange(store_.flushAfterCommit_, false)) store_.requestFlushNow();
    }
}

bool SaveStore::runInTransaction(const std::function<void()>& writes) {
    Transaction group(*this);
    writes();  // a throw unwinds through ~Transaction, which rolls back
    return group.commit();
}

}  // namespace engine
