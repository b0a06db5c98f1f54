/*
 * Checks the queue that carries work from other threads to the main one: post may be called from
 * anywhere, and tasks run in order inside runPending. A task posted during a drain waits for the
 * next one, and a wake hook tells a sleeping loop that something has arrived. The queue is a
 * single shared instance, destroyed after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

using engine::MainThreadQueue;

namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    void TearDown() override { MainThreadQueue::destroyInstance(); }
    // Fetched anew on each call, as a reference kept across destroyInstance would dangle.
    MainThreadQueue& queue() { return MainThreadQueue::getInstance(); }
};

TEST_F(MainThreadQueueTest, RunsInPostOrderAndOnlyInsideRunPending) {
    std::string trace;
    queue().post([&] { trace += "a"; });
    queue().post([&] { trace += "b"; });
    queue().post(nullptr);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(queue().pendingCount(), 2u);
    queue().runPending();
    EXPECT_EQ(trace, "ab");
    queue().runPending();
    EXPECT_EQ(trace, "ab");
}

// The lambda posts itself again, so a drain that ran until the queue was empty would never return.
// One copy is still queued at the end and is dropped by TearDown.
TEST_F(MainThreadQueueTest, TaskPostedWhileRunningWaitsForTheNextFrame) {
    std::string trace;
    std::function<void()> again = [&] {
        trace += "x";
        queue().post(again);
    };
    queue().post(again);
    queue().runPending();
    EXPECT_EQ(trace, "x");
    queue().runPending();
    EXPECT_EQ(trace, "xx");
}

TEST_F(MainThreadQueueTest, EveryPostFromManyThreadsRunsExactlyOnce) {
    constexpr int kThreads = 8;
    constexpr int kPostsEach = 2000;
    // One slot per task: thread 3's post 5 owns slot 3 * 2000 + 5 = 6005. Plain ints will do,
    // since the tasks run on this thread alone.
    std::vector<int> runs(kThreads * kPostsEach, 0);
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPostsEach; ++i)
                queue().post([&runs, index = t * kPostsEach + i] { ++runs[index]; });
        });
    }
    go = true;
    // Drain while the posters are still running, as the Director would.
    for (int frame = 0; frame < 50; ++frame) queue().runPending();
    for (auto& poster : posters) poster.join();
    // After the joins nothing more can be posted, so this last drain takes all that is left.
    queue().runPending();
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i], 1) << "task " << i;
}

TEST_F(MainThreadQueueTest, DestroyDropsPendingTasksWithoutRunningThem) {
    bool ran = false;
    auto capture = std::make_shared<int>(0);
    queue().post([&ran, capture] { ran = true; });
    MainThreadQueue::destroyInstance();
    EXPECT_EQ(capture.use_count(), 1) << "the dropped task's captures were released";
    queue().runPending();
    EXPECT_FALSE(ran);
}

// The throwing task itself is used up, and b and c keep their place ahead of d, which is posted
// later.
TEST_F(MainThreadQueueTest, AThrowingTaskKeepsTheRestQueuedInOrder) {
    std::string trace;
    queue().post([&] { trace += "a"; });
    queue().post([] { throw std::runtime_error("boom"); });
    queue().post([&] { trace += "b"; });
    queue().post([&] { trace += "c"; });
    EXPECT_THROW(queue().runPending(), std::runtime_error);
    queue().post([&] { trace += "d"; });
    queue().runPending();
    EXPECT_EQ(trace, "abcd");
}

}  // namespace

namespace {

// An idle window sleeps until its next frame is due: work posted from
// another thread must wake it, or an HTTP answer waits out the whole sleep.
TEST_F(MainThreadQueueTest, EachPostFromAnyThreadWakesTheLoopAfterTheTaskIsQueued) {
    std::atomic<int> wakes{0};
    std::atomic<bool> queuedWhenWoken{true};
    // The hook runs on the posting thread, hence the atomics. It asks the queue for its count, so
    // post must not hold a non-recursive lock while calling it.
    queue().setWakeHook([&] {
        ++wakes;
        if (MainThreadQueue::getInstance().pendingCount() == 0) queuedWhenWoken = false;
    });
    std::thread worker([&] { queue().post([] {}); });
    worker.join();
    queue().post([] {});
    queue().post(nullptr);  // ignored: nothing to wake for
    EXPECT_EQ(wakes, 2);
    EXPECT_TRUE(queuedWhenWoken);
    // Removes the hook before the locals it refers to go out of scope.
    queue().setWakeHook({});
    queue().post([] {});
    EXPECT_EQ(wakes, 2);
}

}  // namespace
