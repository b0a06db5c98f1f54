/*
 * Opens or creates the file, tries a non-blocking exclusive flock on it and gives the open
 * descriptor to the new object, whose destructor closes it and so releases the lock.
 */
#include "engine/io/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

InstanceLock::Result InstanceLock::acquire(const std::string& path, std::unique_ptr<InstanceLock>* lock) {
    lock->reset();
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access: a lock file left read-only still works.
    if (descriptor < 0) descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return Result::Unavailable;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Read errno before close, which may overwrite it.
        const bool held = errno == EWOULDBLOCK;
        ::close(descriptor);
        return held ? Result::HeldElsewhere : Result::Unavailable;
    }
    lock->reset(new InstanceLock(descriptor));
    return Result::Acquired;
}

InstanceLock::~InstanceLock() {
    ::close(descriptor_);
}

}  // namespace engine
