#pragma once
// FaultInjectingVfs: an SQLite VFS for tests that passes everything to the
// default VFS, except that it can fail the Nth write or sync from now on (once,
// or that one and every one after), and can open database files read-only as
// if their mode forbade writing. A store uses it when its options name it
// (SaveStoreOptions::vfsName = FaultInjectingVfs::kName).
//
// install() registers it once per process (never as the default); the plan is
// global and thread-safe, because the store's worker writes and syncs through
// it too. reset() clears every fault and count; call it in each test's set-up.
#include <atomic>

namespace testing_support {

class FaultInjectingVfs {
public:
    static constexpr const char* kName = "velmira-test-faults";

    static void install();
    static void reset();

    // Whose calls a fault counts and fails: any thread's, or only those of
    // the thread that arms it (so that the store's worker, writing and
    // syncing at its own times, never meets a fault meant for the caller).
    enum class Threads { Any, Caller };

    // How a failing write fails: an I/O error, or a disk with no room left.
    enum class WriteError { Io, Full };

    // The write (or sync) `after` calls from now fails with an I/O error: 0
    // fails the very next one. With `andEveryOneAfter`, so do all later ones.
    static void failWrite(int after, bool andEveryOneAfter = false, Threads threads = Threads::Any,
                          WriteError error = WriteError::Io);
    static void failSync(int after, bool andEveryOneAfter = false, Threads threads = Threads::Any);
    // Main database files opened from now on open read-only.
    static void openDatabasesReadOnly(bool readOnly);

    [[nodiscard]] static int writes();
    [[nodiscard]] static int syncs();
    // Syncs made on the calling thread since it started.
    [[nodiscard]] static int syncsOnThisThread();
    [[nodiscard]] static int failedWrites();
    [[nodiscard]] static int failedSyncs();
};

}  // namespace testing_support
