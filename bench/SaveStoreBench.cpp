// What a save costs on the main thread: a single-row commit (for several
// worker thresholds), a commit followed by flush (the game flushes after its
// important writes), a group of writes, a read, and a steady load of writes
// with flushes at a fixed rate (and with no pause at all). Besides the mean,
// each write benchmark reports the slowest call and the 99.9th percentile,
// where a wait for the disk would show up as a frame hitch; the steady load
// also reports whether the worker carried out every flush it was asked for,
// and how long the log grew. The store lives in $VELMIRA_BENCH_DIR, or the
// system temp folder; use a folder on the disk the game will use, since fsync
// cost is the disk's. On a machine shared with other work, run it as
// `chrt -f 10 build/bench/SaveStoreBench` so that the maxima are the store's
// and not the other processes' turns on the processor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/SingletonRegistry.h"
#include "engine/io/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;

std::string benchFolder() {
    const char* chosen = std::getenv("VELMIRA_BENCH_DIR");
    const fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    std::string pattern = (base / "velmira-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return (base / "velmira-bench").string();
    return pattern;
}

// Opens a fresh store for one benchmark and removes it afterwards.
class FreshStore {
public:
    explicit FreshStore(const engine::SaveStoreOptions& options = {}) : folder_(benchFolder()) {
        SaveStore::open(folder_, options);
    }
    ~FreshStore() {
        engine::SingletonRegistry::destroyAll();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    SaveStore& store() { return SaveStore::getInstance(); }

private:
    std::string folder_;
};

// Times each call so that rare slow ones are visible next to the mean.
class LatencyRecorder {
public:
    template <typename Call>
    void time(Call call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        samples_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        state.counters["p50_us"] = samples_[samples_.size() / 2];
        state.counters["p999_us"] = p999();
        state.counters["max_us"] = samples_.back();
    }
    // REQUIRES: report() has sorted the samples.
    [[nodiscard]] double p999() const {
        return samples_[std::min(samples_.size() - 1, samples_.size() * 999 / 1000)];
    }
    [[nodiscard]] double max() const { return samples_.empty() ? 0 : samples_.back(); }

private:
    std::vector<double> samples_;
};

// The argument is the log length (pages) at which the worker checkpoints.
void SetIntegerCommit(benchmark::State& state) {
    engine::SaveStoreOptions options;
    options.checkpointPages = int(state.range(0));
    FreshStore fresh(options);
    LatencyRecorder latency;
    std::int64_t value = 0;
    for (auto _ : state) {
        latency.time([&] { fresh.store().setIntegerForKey("System_Save_velmira", ++value); });
    }
    latency.report(state);
}
BENCHMARK(SetIntegerCommit)
    ->Arg(32)
    ->Arg(128)
    ->Arg(512)
    ->Arg(2000)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

void SetStringCommitManyKeys(benchmark::State& state) {
    FreshStore fresh;
    LatencyRecorder latency;
    int n = 0;
    for (auto _ : state) {
        // A value that changes every time: SQLite skips rewriting identical
        // content, which would make the commit free.
        const std::string value = std::to_string(++n) + std::string(50, 's');
        const std::string key = "System_Save_key" + std::to_string(n % 500);
        latency.time([&] { fresh.store().setStringForKey(key, value); });
    }
    latency.report(state);
}
BENCHMARK(SetStringCommitManyKeys)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void SetIntegerThenFlush(benchmark::State& state) {
    FreshStore fresh;
    LatencyRecorder latency;
    std::int64_t value = 0;
    for (auto _ : state) {
        latency.time([&] {
            fresh.store().setIntegerForKey("System_Save_velmira", ++value);
            fresh.store().flush();
        });
    }
    latency.report(state);
}
BENCHMARK(SetIntegerThenFlush)->Iterations(500)->Unit(benchmark::kMicrosecond);

void GroupOfTenWrites(benchmark::State& state) {
    FreshStore fresh;
    LatencyRecorder latency;
    std::int64_t value = 0;
    for (auto _ : state) {
        latency.time([&] {
            SaveStore::Transaction group(fresh.store());
            for (int i = 0; i < 10; ++i)
                fresh.store().setIntegerForKey("System_Save_attr" + std::to_string(i), ++value);
            group.commit();
        });
    }
    latency.report(state);
}
BENCHMARK(GroupOfTenWrites)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The game's pattern at many times its rate: writes of a few keys at a fixed
// rate (the argument, per second; 0 = no pause at all), a flush after every
// tenth, as after each hunted mob. Every main-thread call is timed: the sets
// and the flushes. At the end the store waits for the worker and reports
// whether every flush was carried out.
void SteadyWritesWithFlushes(benchmark::State& state) {
    engine::SaveStoreOptions options;
    FreshStore fresh(options);
    SaveStore& store = fresh.store();
    const std::string log = store.filePath() + "-wal";
    const long perSecond = long(state.range(0));
    const auto interval =
        perSecond > 0 ? std::chrono::nanoseconds(1'000'000'000 / perSecond) : std::chrono::nanoseconds(0);
    LatencyRecorder latency;
    std::uintmax_t longestLog = 0;
    std::int64_t n = 0;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (interval.count() > 0) {
            next += interval;
            std::this_thread::sleep_until(next);
        }
        ++n;
        const std::string key = "System_Save_key" + std::to_string(n % 12);
        if (n % 3 == 0) {
            const std::string value = std::to_string(n) + std::string(std::size_t(n % 200), 's');
            latency.time([&] { store.setStringForKey(key, value); });
        } else {
            latency.time([&] { store.setIntegerForKey(key, n); });
        }
        if (n % 10 == 0) latency.time([&] { store.flush(); });
        if (n % 256 == 0) {
            std::error_code ignored;
            longestLog = std::max(longestLog, std::filesystem::file_size(log, ignored));
        }
    }
    const bool allDone = store.waitForFlushes(std::chrono::seconds(30));
    latency.report(state);
    state.counters["flushes_asked"] = double(store.requestedFlushCount());
    state.counters["flushes_done"] = double(store.completedFlushCount());
    state.counters["log_max_kib"] = double(longestLog / 1024);
    state.counters["bounding_ckpts"] = double(store.boundingCheckpointCount());
    std::printf(
        "steady load, %ld writes/s%s: main-thread calls max %.3f ms, 99.9th percentile %.3f ms; "
        "flushes %llu asked, %llu done: %s; log at most %ju KiB\n",
        perSecond, perSecond ? "" : " (no pause)", latency.max() / 1000, latency.p999() / 1000,
        static_cast<unsigned long long>(store.requestedFlushCount()),
        static_cast<unsigned long long>(store.completedFlushCount()),
        allDone ? "every flush completed" : "FLUSHES LEFT UNDONE", longestLog / 1024);
}
BENCHMARK(SteadyWritesWithFlushes)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(0)
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

void GetInteger(benchmark::State& state) {
    FreshStore fresh;
    fresh.store().setIntegerForKey("System_Save_velmira", 42);
    for (auto _ : state) benchmark::DoNotOptimize(fresh.store().getIntegerForKey("System_Save_velmira", 0));
}
BENCHMARK(GetInteger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
