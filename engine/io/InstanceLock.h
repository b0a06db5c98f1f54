#pragma once
// InstanceLock: an exclusive lock on a file, held for the object's life, so
// that one process at a time uses a data folder. The program takes one on a
// file in its data folder before it opens the save store; a second program on
// the same folder finds it held and stops instead of fighting over the save.
//
// The lock is flock(2) on the file (created when missing, never removed): the
// kernel lets it go when the process ends, however it ends, so a crash never
// leaves a stale lock behind. Two InstanceLocks on one file conflict even
// within one process.
#include <memory>
#include <string>

namespace engine {

class InstanceLock {
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    // Takes the lock without waiting. On Acquired `*lock` holds it; otherwise
    // `*lock` is left null: HeldElsewhere when another holder has it,
    // Unavailable when the file cannot be opened or locked (a read-only
    // folder, a file system without locks).
    static Result acquire(const std::string& path, std::unique_ptr<InstanceLock>* lock);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace engine
