#pragma once
// MainThreadQueue: the one place where other threads hand work to the main
// thread (HTTP completions, finished file saves, plugin callbacks).
//
// Any thread may `post`; only the main thread calls `runPending`, once per
// frame from the Director, after the scheduler and before a pending scene
// change. A call runs every task that was posted before it began, in the order
// they were posted; a task posted while the queue runs (by a task, or by
// another thread meanwhile) waits for the next call, so a task that re-posts
// itself runs once per frame instead of spinning the frame forever.
//
// The singleton is created on first use and lives until destroyInstance.
// REQUIRES for destroyInstance: no other thread is posting (stop the HTTP
// client and other workers first). Tasks still queued then are destroyed
// without being run.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();
    static void destroyInstance();

    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Thread-safe; holds a lock only to append, never waits for running tasks.
    // An empty function is ignored.
    void post(std::function<void()> task);

    // Main thread only. Runs the tasks posted before this call began. If a
    // task throws, the exception propagates and the tasks after it stay queued,
    // ahead of anything posted later, for the next call.
    void runPending();

    // Number of tasks waiting; for tests and diagnostics.
    [[nodiscard]] std::size_t pendingCount() const;
    // Called, on the posting thread, after each post: a run loop asleep
    // until its next frame installs a hook that wakes it. Empty removes it.
    void setWakeHook(std::function<void()> wake);

private:
    MainThreadQueue() = default;
    ~MainThreadQueue() = default;

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    std::function<void()> wake_;
};

}  // namespace engine
