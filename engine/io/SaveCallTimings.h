#pragma once
// SaveCallTimings: how long the save store's public calls took, measured on
// the thread that made each call (for the game, the main thread), as a
// histogram in milliseconds with the slowest call named. Kept apart from it:
// the store's opening and closing, which happen once, at launch and exit, and
// waitForFlushes, which blocks by design and which play never calls; a
// frame's budget applies to neither.
//
// Ownership. A SaveStore owns one when SaveStoreOptions::callTimingsFile names
// a file, records every public call into it, and writes report() to that file
// once it has closed. Without one the store records nothing (one null check a
// call). Every function is thread-safe.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SaveCallTimings {
public:
    // Upper bounds, in milliseconds, of the buckets; one more bucket holds
    // everything above the last.
    static constexpr std::array<double, 10> kBucketLimitsMs = {0.01, 0.05, 0.1, 0.25, 0.5, 1, 2, 5, 10, 50};
    static constexpr std::size_t kBucketCount = kBucketLimitsMs.size() + 1;

    // Calls that took longer than this are also listed one by one, with the
    // CPU time their thread spent in them and how often they found the save
    // locked by the store's worker: a slow call that used little CPU waited,
    // for that lock when it found it, else for the disk or, on a busy
    // machine, for a CPU.
    static constexpr double kSlowCallMs = 1;
    static constexpr std::size_t kSlowCallsKept = 16;

    // `call` is the public function's name: a string literal, kept as given.
    // `cpu` is the CPU time the calling thread spent in it.
    // `lockedTimes` is how often it found the save locked.
    void record(const char* call, std::chrono::nanoseconds took, std::chrono::nanoseconds cpu = {},
                std::uint64_t lockedTimes = 0);
    // The store calls this each time a call of its finds the save locked.
    void noteLocked() { locked_.fetch_add(1, std::memory_order_relaxed); }
    [[nodiscard]] std::uint64_t lockedCount() const { return locked_.load(std::memory_order_relaxed); }
    void recordOpen(std::chrono::nanoseconds took);
    void recordClose(std::chrono::nanoseconds took);
    void recordWait(std::chrono::nanoseconds took);

    [[nodiscard]] std::uint64_t callCount() const;
    [[nodiscard]] double maxMs() const;
    // The name of the slowest call; empty before the first.
    [[nodiscard]] std::string slowestCall() const;

    // The histogram as text, one "key value" line each:
    //   calls N / max_ms M NAME / open_ms O / close_ms C / waits W /
    //   wait_max_ms X, then one line per bucket: "bucket_ms <=LIMIT COUNT" and
    //   a last "bucket_ms >LIMIT COUNT", then the first kSlowCallsKept slow
    //   calls in the order they came: "slow NAME WALL_MS CPU_MS LOCKED_TIMES",
    //   and "locked N", the times any call found the save locked.
    [[nodiscard]] std::string report() const;
    // Writes report() to `path`; false (and nothing promised of the file) when
    // it cannot be written.
    bool writeTo(const std::string& path) const;

private:
    mutable std::mutex mutex_;
    std::array<std::uint64_t, kBucketCount> buckets_{};
    std::uint64_t calls_ = 0;
    std::chrono::nanoseconds max_{0};
    const char* slowest_ = nullptr;
    std::chrono::nanoseconds open_{0};
    std::chrono::nanoseconds close_{0};
    std::uint64_t waits_ = 0;
    std::chrono::nanoseconds longestWait_{0};
    struct SlowCall {
        const char* call;
        std::chrono::nanoseconds took;
        std::chrono::nanoseconds cpu;
        std::uint64_t lockedTimes;
    };
    std::vector<SlowCall> slowCalls_;
    std::atomic<std::uint64_t> locked_{0};
};

// Times one call from its construction to its end, into `timings` when that
// is not null. REQUIRES: `timings` outlives it.
class SaveCallTimer {
public:
    SaveCallTimer(SaveCallTimings* timings, const char* call) : timings_(timings), call_(call) {
        if (timings_) start();
    }
    ~SaveCallTimer() {
        if (timings_) stop();
    }
    SaveCallTimer(const SaveCallTimer&) = delete;
    SaveCallTimer& operator=(const SaveCallTimer&) = delete;

private:
    void start();
    void stop();

    SaveCallTimings* timings_;
    const char* call_;
    std::chrono::steady_clock::time_point start_{};
    std::chrono::nanoseconds cpuStart_{0};
    std::uint64_t lockedStart_ = 0;
};

}  // namespace engine
