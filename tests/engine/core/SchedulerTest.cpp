/*
 * Checks when and in which order the Scheduler calls back: intervals, repeats, delays, pausing,
 * priorities, and changes made from inside a callback. Most tests register callbacks made by
 * Trace::record, step the scheduler with Trace::run, and compare the text log with the expected
 * calls. The clock in the log is Trace's own, advanced alongside the scheduler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scheduler.h"

namespace {

using engine::Scheduler;

// Steps a scheduler in fixed frames and records "key@time" for every call.
struct Trace {
    Scheduler scheduler;
    std::string log;
    double now = 0;

    // The callback keeps a pointer to this Trace, which therefore must stay in place while the
    // scheduler can still call it.
    Scheduler::Callback record(const std::string& key) {
        return [this, key](float) { log += key + "@" + format(now) + " "; };
    }
    void run(double seconds, double dt) {
        // Rounded, not cut off: 0.3 / 0.1 is slightly below 3 in doubles, and a plain cast would
        // run only 2 frames.
        int frames = int(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the update, so a call is logged with the time at the end of
            // its frame.
            now += dt;
            scheduler.update(float(dt));
        }
    }
    static std::string format(double t) {
        char text[16];
        // Two decimals hide the small error that builds up from adding 0.1 again and again.
        std::snprintf(text, sizeof text, "%.2f", t);
        return text;
    }
};

// Only its address matters: it is the identity under which callbacks are registered, paused and
// removed.
int target;

TEST(Scheduler, IntervalRepeatAndDelayFireOnTheirBeat) {
    Trace t;
    t.scheduler.schedule(t.record("every"), &target, 0.5f, Scheduler::REPEAT_FOREVER, 0, false, "every");
    t.scheduler.schedule(t.record("twice"), &target, 0.3f, 1, 0, false, "twice");
    // A repeat count of 1 means two calls. The first comes after the 1.0 s delay alone and the
    // second one interval later, at 1.4 s.
    t.scheduler.schedule(t.record("late"), &target, 0.4f, 1, 1.0f, false, "late");
    t.scheduler.schedule(t.record("once"), &target, 0, 0, 0.7f, false, "once");
    t.run(1.6, 0.1);
    EXPECT_EQ(t.log, "twice@0.30 every@0.50 twice@0.60 once@0.70 every@1.00 late@1.00 late@1.40 every@1.50 ");
}

TEST(Scheduler, ALongFrameFiresOncePerIntervalPassed) {
    Trace t;
    t.scheduler.schedule(t.record("tick"), &target, 0.25f, false, "tick");
    t.run(1.0, 1.0);
    // All four calls carry the same time because the whole second passed in one frame.
    EXPECT_EQ(t.log, "tick@1.00 tick@1.00 tick@1.00 tick@1.00 ");
}

TEST(Scheduler, ReschedulingUnderAKeyKeepsOneTimerAndItsCountedTime) {
    Trace t;
    t.scheduler.schedule(t.record("check"), &target, 1.0f, false, "check");
    t.run(0.6, 0.1);
    t.scheduler.schedule(t.record("check"), &target, 1.0f, false, "check");
    t.run(0.6, 0.1);
    // The 0.6 s counted before the second schedule are kept, so the call comes at 1.0 s. A timer
    // started afresh would be due at 1.6 s, after the run's end at 1.2 s.
    EXPECT_EQ(t.log, "check@1.00 ");
}

TEST(Scheduler, UnscheduledCallbacksAreNeverCalledAgainEvenInTheSameUpdate) {
    Trace t;
    t.scheduler.schedule(
        [&](float) {
            // "a" is registered first and runs first, so "b" is removed before its turn in the
            // very first update and never logs.
            t.scheduler.unschedule("b", &target);
            t.log += "a ";
        },
        &target, 0, false, "a");
    t.scheduler.schedule(t.record("b"), &target, 0, false, "b");
    t.run(0.2, 0.1);
    EXPECT_EQ(t.log, "a a ");
}

TEST(Scheduler, CallbacksScheduledDuringAnUpdateStartCountingNextUpdate) {
    Trace t;
    // The spawner has a repeat count of 0 and runs once, at 0.10. The callback it adds is first
    // called one frame later.
    t.scheduler.schedule([&](float) { t.scheduler.schedule(t.record("new"), &target, 0, false, "new"); },
                         &target, 0, 0, 0, false, "spawner");
    t.run(0.3, 0.1);
    EXPECT_EQ(t.log, "new@0.20 new@0.30 ");
}

TEST(Scheduler, PausedTargetsNeitherRunNorCountTime) {
    Trace t;
    t.scheduler.schedule(t.record("tick"), &target, 0.5f, false, "tick");
    t.run(0.3, 0.1);
    t.scheduler.pauseTarget(&target);
    t.run(1.0, 0.1);
    t.scheduler.resumeTarget(&target);
    t.run(0.2, 0.1);
    // 0.3 s before the pause and 0.2 s after it make up the 0.5 s interval, while the clock also
    // counts the paused second.
    EXPECT_EQ(t.log, "tick@1.50 ");
}

TEST(Scheduler, UpdatesRunByPriorityThenArrival) {
    Scheduler scheduler;
    std::string order;
    int a, b, c;
    scheduler.scheduleUpdate([&](float) { order += "a"; }, &a, 0, false);
    scheduler.scheduleUpdate([&](float) { order += "b"; }, &b, -1, false);
    scheduler.scheduleUpdate([&](float) { order += "c"; }, &c, 0, false);
    scheduler.update(0.1f);
    // The lower priority number runs first, so "b" at -1 leads; "a" and "c" share 0 and keep the
    // order they were added in.
    EXPECT_EQ(order, "bac");
}

}  // namespace
