/*
 * Checks that CoalescedSync runs one hand-over at a time and merges requests made meanwhile into a
 * single further one. Handovers stands in for the slow receiver: a start only counts up, and the
 * hand-over stays open until the test calls endOne.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/CoalescedSync.h"

namespace {

using engine::CoalescedSync;

// A hand-over the test ends by hand, as the browser's callback would.
struct Handovers {
    int running = 0;
    int mostAtOnce = 0;
    CoalescedSync sync{[this] {
        ++running;
        mostAtOnce = std::max(mostAtOnce, running);
    }};
    void endOne(bool succeeded = true) {
        // Lowered first, because finished may start the next hand-over before it returns, and
        // mostAtOnce would then show 2.
        --running;
        sync.finished(succeeded);
    }
};

TEST(CoalescedSync, RequestsWhileOneRunsMergeIntoExactlyOneMoreAfterIt) {
    Handovers h;
    h.sync.request();
    h.sync.request();
    h.sync.request();
    h.sync.request();
    EXPECT_EQ(h.sync.startedCount(), 1u);
    h.endOne();
    EXPECT_EQ(h.sync.startedCount(), 2u) << "the writes asked for meanwhile are carried by one more";
    EXPECT_TRUE(h.sync.isInFlight());
    h.endOne();
    EXPECT_EQ(h.sync.startedCount(), 2u) << "nothing asked for since: nothing more";
    EXPECT_FALSE(h.sync.isInFlight());
    EXPECT_EQ(h.mostAtOnce, 1);
}

TEST(CoalescedSync, AFailedHandOverIsCarriedByTheNextRequest) {
    Handovers h;
    h.sync.request();
    h.endOne(false);
    EXPECT_EQ(h.sync.failedCount(), 1u);
    EXPECT_FALSE(h.sync.isInFlight()) << "not retried in a loop on its own";
    h.sync.request();
    EXPECT_EQ(h.sync.startedCount(), 2u);
}

TEST(CoalescedSync, AHandOverThatEndsInsideItsStartLetsTheNextOneRun) {
    int started = 0;
    CoalescedSync* self = nullptr;
    CoalescedSync sync([&] {
        ++started;
        self->finished(true);
    });
    // Must be set before the first request, since the start callback ends its own hand-over
    // through this pointer.
    self = &sync;
    sync.request();
    sync.request();
    // Each hand-over is over before its request returns, so the second request finds nothing to
    // merge with and starts its own.
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(sync.isInFlight());
}

}  // namespace
