#pragma once
// BandWorkers: a few threads kept for the life of a renderer that share out
// numbered pieces of one job (bands of screen rows) with the calling thread.
//
// run() hands out bands 0..n-1 one at a time to whoever is free, the caller
// included, and returns only once every band is done, so the work may use
// the caller's data by reference. Bands must not touch each other's data.
// Owned by one renderer and called from its thread only; the destructor
// stops and joins the threads. With no threads (a one-core machine, a
// thread that could not start, or workers inline: engine/core/Background.h)
// run() does every band itself.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    // `threads` helpers beside the caller.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls work(band) once for every band in [0, bands).
    void run(int bands, const std::function<void(int band)>& work);
    [[nodiscard]] int threadCount() const { return int(threads_.size()); }

private:
    void serve();
    // Takes bands until none is left.
    void drain(const std::function<void(int)>& work, int bands);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* work_ = nullptr;
    int bands_ = 0;
    std::atomic<int> nextBand_{0};
    int busy_ = 0;
    unsigned job_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
