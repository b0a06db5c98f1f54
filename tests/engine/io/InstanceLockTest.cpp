/*
 * Checks a lock on a file from several sides: a forked child must be refused while the parent
 * holds it, a second request inside the holding process must be refused too, and destroying the
 * holder must free the path for the next request.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/InstanceLock.h"
#include "tests/support/TempDir.h"

using engine::InstanceLock;
using testing_support::TempDir;

namespace {

TEST(InstanceLock, OneHolderAtATimeAndFreedWhenTheHolderGoes) {
    TempDir dir;
    const std::string path = dir.path() + "instance.lock";
    std::unique_ptr<InstanceLock> first;
    ASSERT_EQ(InstanceLock::acquire(path, &first), InstanceLock::Result::Acquired);
    ASSERT_TRUE(first);

    // Another process, as a second game started on the same folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<InstanceLock> second;
        // _exit skips destructors and exit handlers, so the child does not run the cleanup of the
        // TempDir it shares with the parent. The verdict travels back as exit status 0 or 1.
        _exit(InstanceLock::acquire(path, &second) == InstanceLock::Result::HeldElsewhere && !second ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process got the lock";

    std::unique_ptr<InstanceLock> again;
    EXPECT_EQ(InstanceLock::acquire(path, &again), InstanceLock::Result::HeldElsewhere)
        << "within one process too";
    first.reset();
    EXPECT_EQ(InstanceLock::acquire(path, &again), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, AFolderThatIsNotThereIsUnavailable) {
    TempDir dir;
    std::unique_ptr<InstanceLock> lock;
    EXPECT_EQ(InstanceLock::acquire(dir.path() + "missing/instance.lock", &lock),
              InstanceLock::Result::Unavailable);
    EXPECT_FALSE(lock);
}

}  // namespace
