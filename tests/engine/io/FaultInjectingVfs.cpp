/*
 * Wraps SQLite's default VFS under a name of its own and passes file calls through, except those
 * it is told to fail. vfsOpen puts our method table in front of the real file, so each later call
 * on that file arrives here first. Writes and syncs ask their Fault whether to fail before the
 * real method is called. The faults and switches are shared by the whole process, so a test should
 * call reset to start from a known state. install must run before a database is opened under the
 * VFS's name.
 */
#include "tests/engine/io/FaultInjectingVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace testing_support {

namespace {

// One kind of call that can be made to fail.
struct Fault {
    // Counts the calls of all threads, even while only one thread's calls can fail.
    std::atomic<int> calls{0};
    std::atomic<int> failed{0};
    std::atomic<int> failAt{-1};  // the call number that fails; -1: none
    std::atomic<bool> sticky{false};
    // The thread whose calls alone are counted towards failAt and can fail;
    // no thread: every thread's.
    std::atomic<std::thread::id> only{};
    std::atomic<int> callsOnOnly{0};

    // "after" counts from now: 0 fails the very next call. With all threads counted, it is added
    // to the calls so far: after 12 calls, 2 gives number 14, the third from now. For the calling
    // thread alone a separate count starts again at zero.
    void arm(int after, bool andEveryOneAfter, FaultInjectingVfs::Threads threads) {
        sticky = andEveryOneAfter;
        if (threads == FaultInjectingVfs::Threads::Caller) {
            only = std::this_thread::get_id();
            callsOnOnly = 0;
            failAt = after;
        } else {
            only = std::thread::id();
            failAt = calls + after;
        }
    }
    void clear() {
        calls = 0;
        failed = 0;
        failAt = -1;
        sticky = false;
        only = std::thread::id();
        callsOnOnly = 0;
    }
    // Counts the call; true when it is to fail.
    bool next() {
        // Raised before the thread is looked at, so the total also includes calls that can't fail.
        int call = calls++;
        if (only.load() != std::thread::id()) {
            if (only.load() != std::this_thread::get_id()) return false;
            // From here on the number is the call's place among the chosen thread's own calls, to
            // match how arm set failAt.
            call = callsOnOnly++;
        }
        // Read once, so that all the comparisons below use the same value even if another thread
        // arms the fault meanwhile.
        const int at = failAt;
        // With failAt 2, calls 0 and 1 pass and call 2 fails. Call 3 and later ones pass again
        // unless the fault is sticky.
        if (at < 0 || call < at || (call > at && !sticky)) return false;
        ++failed;
        return true;
    }
};

Fault writeFault;
Fault syncFault;
std::atomic<bool> writesFailAsFull{false};
std::atomic<bool> readOnlyDatabases{false};
// One counter per thread, so it needs no atomic. reset doesn't clear it; a test should compare its
// value before and after.
thread_local int syncsOnThread = 0;

// Set once by install and read by every open.
sqlite3_vfs* real = nullptr;
sqlite3_io_methods methods;

// Our file: the real one follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite hands back a pointer to it, and self casts that pointer
    // to the whole File.
    sqlite3_file base;
    // The real file begins right behind this struct, in the extra bytes that install asks for in
    // szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* self(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

// Closes only the real file. The memory for both belongs to SQLite, which allocated it.
int fileClose(sqlite3_file* f) {
    return self(f)->real()->pMethods->xClose(self(f)->real());
}
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return self(f)->real()->pMethods->xRead(self(f)->real(), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // A failing write returns before the real file is touched, so none of its bytes reach the
    // disk.
    if (writeFault.next()) return writesFailAsFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return self(f)->real()->pMethods->xWrite(self(f)->real(), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return self(f)->real()->pMethods->xTruncate(self(f)->real(), size);
}
int fileSync(sqlite3_file* f, int flags) {
    // Counted before the fault is asked, so a sync made to fail counts too.
    ++syncsOnThread;
    if (syncFault.next()) return SQLITE_IOERR_FSYNC;
    return self(f)->real()->pMethods->xSync(self(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return self(f)->real()->pMethods->xFileSize(self(f)->real(), size);
}
int fileLock(sqlite3_file* f, int level) {
    return self(f)->real()->pMethods->xLock(self(f)->real(), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return self(f)->real()->pMethods->xUnlock(self(f)->real(), level);
}
int fileCheckReserved(sqlite3_file* f, int* out) {
    return self(f)->real()->pMethods->xCheckReservedLock(self(f)->real(), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return self(f)->real()->pMethods->xFileControl(self(f)->real(), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return self(f)->real()->pMethods->xSectorSize(self(f)->real());
}
// The real file's answer, so SQLite relies on the same guarantees about writes as it would without
// the wrapper.
int fileDevice(sqlite3_file* f) {
    return self(f)->real()->pMethods->xDeviceCharacteristics(self(f)->real());
}
// The shared memory calls serve write-ahead logging. What SQLite writes into the mapped memory
// doesn't pass through fileWrite, so it isn't counted as a write and can't be made to fail.
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return self(f)->real()->pMethods->xShmMap(self(f)->real(), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return self(f)->real()->pMethods->xShmLock(self(f)->real(), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    self(f)->real()->pMethods->xShmBarrier(self(f)->real());
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return self(f)->real()->pMethods->xShmUnmap(self(f)->real(), deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return self(f)->real()->pMethods->xFetch(self(f)->real(), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* pointer) {
    return self(f)->real()->pMethods->xUnfetch(self(f)->real(), offset, pointer);
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Applies to main database files only; journals and write-ahead logs are opened as asked.
    if ((flags & SQLITE_OPEN_MAIN_DB) && readOnlyDatabases) {
        // What the default VFS does when the file's mode refuses writing.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    File* ours = self(file);
    // SQLite calls xClose on a file whenever its method table is set, even after a failed open.
    // The table is therefore cleared first and set only if the real open set its own, so that a
    // half-opened real file is still closed.
    ours->base.pMethods = nullptr;
    const int rc = real->xOpen(real, name, ours->real(), flags, outFlags);
    if (ours->real()->pMethods) ours->base.pMethods = &methods;
    return rc;
}

sqlite3_vfs vfs;

}  // namespace

void FaultInjectingVfs::install() {
    static std::once_flag once;
    // Runs once per process, whichever thread comes first. A second run would register the same
    // struct again under files already open.
    std::call_once(once, [] {
        real = sqlite3_vfs_find(nullptr);
        // Copying the default VFS keeps its other functions, such as deleting files or telling the
        // time. Only the fields set below differ.
        vfs = *real;
        vfs.pNext = nullptr;
        vfs.zName = kName;
        // SQLite allocates this many bytes for each file: our header followed by the real VFS's
        // own struct. Too small a size would let the real open write past the end.
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = vfsOpen;
        std::memset(&methods, 0, sizeof methods);
        // Version 3 tells SQLite that the shared memory and fetch methods are present. The
        // wrappers call the real ones without a check, so the default VFS has to offer them as
        // well.
        methods.iVersion = 3;
        methods.xClose = fileClose;
        methods.xRead = fileRead;
        methods.xWrite = fileWrite;
        methods.xTruncate = fileTruncate;
        methods.xSync = fileSync;
        methods.xFileSize = fileSize;
        methods.xLock = fileLock;
        methods.xUnlock = fileUnlock;
        methods.xCheckReservedLock = fileCheckReserved;
        methods.xFileControl = fileControl;
        methods.xSectorSize = fileSectorSize;
        methods.xDeviceCharacteristics = fileDevice;
        methods.xShmMap = fileShmMap;
        methods.xShmLock = fileShmLock;
        methods.xShmBarrier = fileShmBarrier;
        methods.xShmUnmap = fileShmUnmap;
        methods.xFetch = fileFetch;
        methods.xUnfetch = fileUnfetch;
        // The 0 keeps the default VFS as it is, so only databases opened with this VFS's name come
        // through here.
        sqlite3_vfs_register(&vfs, 0);
    });
}

void FaultInjectingVfs::reset() {
    writeFault.clear();
    syncFault.clear();
    writesFailAsFull = false;
    readOnlyDatabases = false;
}

void FaultInjectingVfs::failWrite(int after, bool andEveryOneAfter, Threads threads, WriteError error) {
    // Set before arming, so the first write that fails already returns the chosen error.
    writesFailAsFull = error == WriteError::Full;
    writeFault.arm(after, andEveryOneAfter, threads);
}
void FaultInjectingVfs::failSync(int after, bool andEveryOneAfter, Threads threads) {
    syncFault.arm(after, andEveryOneAfter, threads);
}
// Looked at only when a file is opened, so databases already open keep their mode.
void FaultInjectingVfs::openDatabasesReadOnly(bool readOnly) {
    readOnlyDatabases = readOnly;
}

int FaultInjectingVfs::writes() {
    return writeFault.calls;
}
int FaultInjectingVfs::syncs() {
    return syncFault.calls;
}
int FaultInjectingVfs::syncsOnThisThread() {
    return syncsOnThread;
}
int FaultInjectingVfs::failedWrites() {
    return writeFault.failed;
}
int FaultInjectingVfs::failedSyncs() {
    return syncFault.failed;
}

}  // namespace testing_support
