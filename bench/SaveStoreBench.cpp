// What a save costs on the main thread: a single-row commit (for several
// worker thresholds), a commit followed
// by flush (the game flushes after its important writes), a group of writes,
// and a read. Besides the mean, each write benchmark reports the slowest call
// and the 99.9th percentile, where an inline checkpoint would show up as a
// frame hitch. The store lives in $VELMIRA_BENCH_DIR, or the system temp
// folder; use a folder on the disk the game will use, since fsync cost is the
// disk's.
#include "engine/base/SingletonRegistry.h"
#include "engine/io/SaveStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
        samples_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        state.counters["p50_us"] = samples_[samples_.size() / 2];
        state.counters["p999_us"] = samples_[std::min(samples_.size() - 1, samples_.size() * 999 / 1000)];
        state.counters["max_us"] = samples_.back();
    }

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
BENCHMARK(SetIntegerCommit)->Arg(32)->Arg(128)->Arg(512)->Arg(2000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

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
            for (int i = 0; i < 10; ++i) fresh.store().setIntegerForKey("System_Save_attr" + std::to_string(i), ++value);
            group.commit();
        });
    }
    latency.report(state);
}
BENCHMARK(GroupOfTenWrites)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void GetInteger(benchmark::State& state) {
    FreshStore fresh;
    fresh.store().setIntegerForKey("System_Save_velmira", 42);
    for (auto _ : state) benchmark::DoNotOptimize(fresh.store().getIntegerForKey("System_Save_velmira", 0));
}
BENCHMARK(GetInteger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
