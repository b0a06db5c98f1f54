/*
 * Measures calls and gathers the figures into a text report. A SaveCallTimer notes the wall clock,
 * the thread's CPU time and the locked count at its start, and at its end passes the three
 * differences to record(). That updates the histogram, the maximum and the list of slow calls
 * under one mutex, which report() also holds while it formats them. The locked count is a separate
 * atomic, read without the mutex.
 */
#include "engine/io/SaveCallTimings.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {

namespace {

double toMs(std::chrono::nanoseconds took) {
    return std::chrono::duration<double, std::milli>(took).count();
}

std::string formatMs(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

std::string formatLimit(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", ms);
    return text;
}

// The CPU time the calling thread has used so far.
std::chrono::nanoseconds threadCpuTime() {
    // This clock counts the calling thread alone, so a timer's start and stop must run on the same
    // thread for their difference to mean anything.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

void SaveCallTimer::start() {
    start_ = std::chrono::steady_clock::now();
    cpuStart_ = threadCpuTime();
    lockedStart_ = timings_->lockedCount();
}

void SaveCallTimer::stop() {
    // Only the calling thread meets the lock through the store's own
    // connection, so what the count grew by is this call's.
    timings_->record(call_, std::chrono::steady_clock::now() - start_, threadCpuTime() - cpuStart_,
                     timings_->lockedCount() - lockedStart_);
}

void SaveCallTimings::record(const char* call, std::chrono::nanoseconds took, std::chrono::nanoseconds cpu,
                             std::uint64_t lockedTimes) {
    const double ms = toMs(took);
    std::size_t bucket = 0;
    while (bucket < kBucketLimitsMs.size() && ms > kBucketLimitsMs[bucket]) ++bucket;
    std::lock_guard lock(mutex_);
    ++buckets_[bucket];
    ++calls_;
    // The null test lets the first call be named even if it took zero time; on a tie the earlier
    // call keeps its place.
    if (took > max_ || !slowest_) {
        max_ = took;
        slowest_ = call;
    }
    // Once the list is full, a later slow call still counts in the buckets and the maximum but
    // gets no line of its own.
    if (ms > kSlowCallMs && slowCalls_.size() < kSlowCallsKept)
        slowCalls_.push_back({call, took, cpu, lockedTimes});
}

void SaveCallTimings::recordOpen(std::chrono::nanoseconds took) {
    std::lock_guard lock(mutex_);
    open_ = took;
}

void SaveCallTimings::recordClose(std::chrono::nanoseconds took) {
    std::lock_guard lock(mutex_);
    close_ = took;
}

void SaveCallTimings::recordWait(std::chrono::nanoseconds took) {
    std::lock_guard lock(mutex_);
    ++waits_;
    longestWait_ = std::max(longestWait_, took);
}

std::uint64_t SaveCallTimings::callCount() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

double SaveCallTimings::maxMs() const {
    std::lock_guard lock(mutex_);
    return toMs(max_);
}

std::string SaveCallTimings::slowestCall() const {
    std::lock_guard lock(mutex_);
    return slowest_ ? slowest_ : "";
}

std::string SaveCallTimings::report() const {
    std::lock_guard lock(mutex_);
    std::string text = "calls " + std::to_string(calls_) + "\n";
    text += "max_ms " + formatMs(toMs(max_)) + " " + (slowest_ ? slowest_ : "-") + "\n";
    text += "open_ms " + formatMs(toMs(open_)) + "\n";
    text += "close_ms " + formatMs(toMs(close_)) + "\n";
    text += "waits " + std::to_string(waits_) + "\n";
    text += "wait_max_ms " + formatMs(toMs(longestWait_)) + "\n";
    for (std::size_t i = 0; i < kBucketLimitsMs.size(); ++i) {
        text += "bucket_ms <=" + formatLimit(kBucketLimitsMs[i]) + " " + std::to_string(buckets_[i]) + "\n";
    }
    text +=
        "bucket_ms >" + formatLimit(kBucketLimitsMs.back()) + " " + std::to_string(buckets_.back()) + "\n";
    for (const SlowCall& slow : slowCalls_) {
        text += std::string("slow ") + slow.call + " " + formatMs(toMs(slow.took)) + " " +
                formatMs(toMs(slow.cpu)) + " " + std::to_string(slow.lockedTimes) + "\n";
    }
    // lockedCount() is usable here because it takes no lock; callCount() or maxMs() would lock
    // mutex_ a second time on this thread.
    text += "locked " + std::to_string(lockedCount()) + "\n";
    return text;
}

bool SaveCallTimings::writeTo(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << report();
    // Flushing first brings a failed write into the result; a failed open has already set the
    // stream's error state and gives false too.
    return bool(out.flush());
}

}  // namespace engine
