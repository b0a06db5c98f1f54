#include "engine/io/SaveStore.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveCallTimings.h"
#include "engine/io/SaveSalvage.h"
#include "engine/io/WalCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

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

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The single text a one-row pragma answers, or empty.
std::string pragmaText(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    *rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(statement);
        if (*rc == SQLITE_ROW) {
            if (const auto* text = sqlite3_column_text(statement, 0)) answer = reinterpret_cast<const char*>(text);
            *rc = sqlite3_step(statement);  // a second row means more findings
            if (*rc == SQLITE_ROW) answer += "\n...";
        }
        if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return answer;
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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
        checkpointer_ = std::make_unique<WalCheckpointer>(path_, options_.vfsName, options_.boundPages);
        sqlite3_wal_hook(db_, &SaveStore::onWalCommit, this);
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
    const int openRc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       options_.vfsName.empty() ? nullptr : options_.vfsName.c_str());
    if (openRc != SQLITE_OK) return abandon(isDamage(openRc) ? OpenResult::Broken : OpenResult::Unavailable);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &SaveStore::onBusy, this);

    // Checks come before anything that writes, so that a store we reject is
    // moved aside exactly as we found it.
    int rc = SQLITE_OK;
    const std::string check = pragmaText(db_, "PRAGMA quick_check;", &rc);
    if (rc != SQLITE_OK) return abandon(isDamage(rc) ? OpenResult::Broken : OpenResult::Unavailable);
    if (check != "ok") return abandon(OpenResult::Broken);
    // SQLite quietly opens a file it may not write read-only, and then every
    // write fails: the session's progress would be lost without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(db_, kListSql, -1, &list, nullptr) == SQLITE_OK) *readOnlyEntries = stepEntries(list);
        sqlite3_finalize(list);
        return abandon(OpenResult::ReadOnly);
    }
    if (!prepareSchema()) {
        const int errorCode = sqlite3_extended_errcode(db_);
        // A sound database whose "entries" table has another shape is not ours
        // to change; it is kept, moved aside, and a clean store starts.
        return abandon((isDamage(errorCode) || errorCode == SQLITE_ERROR) ? OpenResult::Broken : OpenResult::Unavailable);
    }
    const std::string mode = pragmaText(db_, "PRAGMA journal_mode=WAL;", &rc);
    if (rc != SQLITE_OK || mode != "wal") return abandon(OpenResult::Unavailable);
    const std::string version = pragmaText(db_, "PRAGMA user_version;", &rc);
    if (rc == SQLITE_OK && version == "0") {
        exec(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";").c_str());
    }
    // NORMAL in WAL mode: a commit is a write() into the log, which outlives
    // the process; only checkpoints fsync.
    exec(db_, "PRAGMA synchronous=NORMAL;");
    // Our worker checkpoints instead; a commit that checkpoints itself costs
    // milliseconds on the main thread.
    sqlite3_wal_autocheckpoint(db_, 0);
    // The log starts over after a checkpoint that caught up; this trims the
    // file a burst of writes left behind to the length the worker allows.
    const long long logBytes = 4096LL * options_.boundPages;
    exec(db_, ("PRAGMA journal_size_limit=" + std::to_string(logBytes) + ";").c_str());
    return OpenResult::Ok;
}

SaveStore::OpenResult SaveStore::abandon(OpenResult result) {
    // Closing the last connection normally checkpoints and then deletes the
    // -wal and -shm files, even of a file SQLite has just rejected; a store we
    // give up on must keep its log for whoever looks at it.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
    return result;
}

void SaveStore::openInMemory(SaveStoreState why) {
    close();
    path_.clear();
    state_ = why;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        !prepareSchema()) {
        // Out of memory at start-up: leave db_ null; every read gives its
        // default and every write reports failure.
        close();
    }
}

bool SaveStore::prepareSchema() {
    if (!exec(db_, kSchema)) return false;
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&selectStatement_, "SELECT value FROM entries WHERE key = ?1;"},
        {&upsertStatement_,
         "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value;"},
        {&deleteStatement_, "DELETE FROM entries WHERE key = ?1;"},
        {&listStatement_, kListSql},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

void SaveStore::close() {
    if (checkpointer_) checkpointer_->waitForFlushes(kCloseDrain);
    // The worker's connection goes first, so that ours is the last one and
    // SQLite checkpoints and removes the log as it closes.
    checkpointer_.reset();
    for (sqlite3_stmt** statement : {&selectStatement_, &upsertStatement_, &deleteStatement_, &listStatement_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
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

void SaveStore::finishInterruptedMoveAside() {
    std::error_code error;
    if (!fs::exists(savePath_, error) || fs::exists(savePath_ + "-wal", error)) return;
    const std::string prefix = fs::path(savePath_).filename().string() + ".broken-";
    for (fs::directory_iterator file(fs::path(savePath_).parent_path(), error), end; !error && file != end;
         file.increment(error)) {
        const std::string name = file->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, "-wal") != 0) continue;
        const std::string target = file->path().string().substr(0, file->path().string().size() - 4);
        if (fs::exists(target, error)) continue;
        if (fs::exists(savePath_ + "-shm", error)) fs::rename(savePath_ + "-shm", target + "-shm", error);
        fs::rename(savePath_, target, error);
        if (!error) movedAside_ = target;
        return;
    }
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
    if (!db_) return defaultValue;
    StatementUse use{selectStatement_};
    bindKey(selectStatement_, key);
    if (sqlite3_step(selectStatement_) != SQLITE_ROW || sqlite3_column_type(selectStatement_, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    return sqlite3_column_int64(selectStatement_, 0);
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
    if (!db_) return defaultValue;
    StatementUse use{selectStatement_};
    bindKey(selectStatement_, key);
    if (sqlite3_step(selectStatement_) != SQLITE_ROW || sqlite3_column_type(selectStatement_, 0) != SQLITE_TEXT) {
        return defaultValue;
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(selectStatement_, 0));
    const int size = sqlite3_column_bytes(selectStatement_, 0);
    return text ? std::string(text, std::size_t(size)) : std::string();
}

void SaveStore::forEachEntry(const std::function<void(const SaveEntry&)>& visit) {
    std::vector<SaveEntry> entries;
    {
        // Only the reading is the store's; what `visit` does is the caller's.
        SaveCallTimer timer(timings_.get(), "forEachEntry");
        std::lock_guard lock(mutex_);
        if (!db_) return;
        StatementUse use{listStatement_};
        entries = stepEntries(listStatement_);
    }
    for (const SaveEntry& entry : entries) visit(entry);
}

// ---------------------------------------------------------------- writes

bool SaveStore::writeStep(sqlite3_stmt* statement) {
    // After a failed write SQLite may have ended the whole transaction on its
    // own; a later write would then commit by itself and break the group.
    if (transactionDepth_ > 0 && transactionFailed_) return false;
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    if (!ok && transactionDepth_ > 0) transactionFailed_ = true;
    return ok;
}

bool SaveStore::setIntegerForKey(const std::string& key, std::int64_t value) {
    SaveCallTimer timer(timings_.get(), "setIntegerForKey");
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    StatementUse use{upsertStatement_};
    bindKey(upsertStatement_, key);
    sqlite3_bind_int64(upsertStatement_, 2, value);
    return writeStep(upsertStatement_);
}

bool SaveStore::setStringForKey(const std::string& key, const std::string& value) {
    SaveCallTimer timer(timings_.get(), "setStringForKey");
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    StatementUse use{upsertStatement_};
    bindKey(upsertStatement_, key);
    sqlite3_bind_text(upsertStatement_, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return writeStep(upsertStatement_);
}

bool SaveStore::deleteValueForKey(const std::string& key) {
    SaveCallTimer timer(timings_.get(), "deleteValueForKey");
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    StatementUse use{deleteStatement_};
    bindKey(deleteStatement_, key);
    return writeStep(deleteStatement_);
}

// ---------------------------------------------------------------- durability

bool SaveStore::flush() {
    SaveCallTimer timer(timings_.get(), "flush");
    std::lock_guard lock(mutex_);
    if (!db_ || !isPersistent()) return false;
    if (transactionDepth_ > 0) {
        flushAfterCommit_ = true;
        return true;
    }
    requestFlushNow();
    return true;
}

void SaveStore::requestFlushNow() {
    if (checkpointer_) checkpointer_->requestFlush();
}

bool SaveStore::waitForFlushes(std::chrono::milliseconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    const bool done = !checkpointer_ || checkpointer_->waitForFlushes(timeout);
    if (timings_) timings_->recordWait(std::chrono::steady_clock::now() - start);
    return done;
}

std::uint64_t SaveStore::requestedFlushCount() const { return checkpointer_ ? checkpointer_->flushesRequested() : 0; }

std::uint64_t SaveStore::completedFlushCount() const { return checkpointer_ ? checkpointer_->flushesCompleted() : 0; }

int SaveStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SaveStore*>(self);
    // Only a note to the worker: it copies the log, and keeps it bounded when
    // writes never pause long enough for the log to start over.
    // A request every quarter of the threshold, not after every commit: a
    // worker asked without pause keeps taking locks the writer also needs,
    // and the log cannot start over while it does.
    const int threshold = store->options_.checkpointPages;
    if (pages < threshold) {
        store->nextCheckpointRequestAt_ = threshold;
    } else if (pages >= store->nextCheckpointRequestAt_ && store->checkpointer_) {
        store->checkpointer_->request();
        store->nextCheckpointRequestAt_ = pages + std::max(1, threshold / 4);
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
    if (now - store->busySince_ >= std::chrono::milliseconds(store->options_.busyTimeoutMs)) return 0;
    std::this_thread::sleep_for(kBusySleep);
    return 1;
}

std::uint64_t SaveStore::backgroundCheckpointCount() const {
    return checkpointer_ ? checkpointer_->completedCount() : 0;
}

std::uint64_t SaveStore::boundingCheckpointCount() const { return checkpointer_ ? checkpointer_->boundingCount() : 0; }

// ---------------------------------------------------------------- groups

SaveStore::Transaction::Transaction(SaveStore& store) : store_(store), lock_(store.mutex_) {
    SaveCallTimer timer(store_.timings_.get(), "Transaction");
    if (!store_.db_) return;
    if (store_.transactionDepth_ > 0 && store_.transactionFailed_) return;
    if (!exec(store_.db_, "SAVEPOINT save_group;")) {
        if (store_.transactionDepth_ > 0) store_.transactionFailed_ = true;
        return;
    }
    open_ = true;
    ++store_.transactionDepth_;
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
    if (!exec(store_.db_, "RELEASE save_group;")) {
        store_.transactionFailed_ = true;
        rollback();
        return false;
    }
    open_ = false;
    if (--store_.transactionDepth_ == 0 && std::exchange(store_.flushAfterCommit_, false)) store_.requestFlushNow();
    return true;
}

void SaveStore::Transaction::rollback() {
    SaveCallTimer timer(store_.timings_.get(), "Transaction::rollback");
    if (!open_) return;
    open_ = false;
    // If SQLite already ended the transaction after an error there is nothing
    // left to undo, and these fail harmlessly.
    if (!sqlite3_get_autocommit(store_.db_)) {
        exec(store_.db_, "ROLLBACK TO save_group;");
        exec(store_.db_, "RELEASE save_group;");
    }
    if (--store_.transactionDepth_ == 0) {
        store_.transactionFailed_ = false;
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
