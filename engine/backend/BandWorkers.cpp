#include "backend/BandWorkers.h"

#include <system_error>

#include "engine/core/Background.h"

namespace engine {

BandWorkers::BandWorkers(int threads) {
    // Inline, the caller draws every band itself: the same rows, in order.
    if (background::isInline()) return;
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break;  // fewer helpers; the caller still does every band left
        }
    }
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a helper can't miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandWorkers::drain(const std::function<void(int)>& work, int bands) {
    // Each fetch_add claims a different band, so none is done twice; a thread stops once its
    // number is past the end.
    for (int band = nextBand_.fetch_add(1); band < bands; band = nextBand_.fetch_add(1)) work(band);
}

void BandWorkers::run(int bands, const std::function<void(int band)>& work) {
    if (bands <= 0) return;
    if (threads_.empty() || bands == 1) {
        for (int band = 0; band < bands; ++band) work(band);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        bands_ = bands;
        nextBand_ = 0;
        // Counts every helper, even one that wakes too late to get a band, so none can still be on
        // this job when the next is published.
        busy_ = int(threads_.size());
        ++job_;
    }
    wake_.notify_all();
    drain(work, bands);
    // Every helper must have let go of `work` before it goes out of scope.
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return busy_ == 0; });
    work_ = nullptr;
}

void BandWorkers::serve() {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Comparing job numbers tells a new job from a spurious wake-up or the job just done.
        wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
        if (stopping_) return;
        seen = job_;
        const std::function<void(int)>& work = *work_;
        const int bands = bands_;
        lock.unlock();
        drain(work, bands);
        lock.lock();
        if (--busy_ == 0) idle_.notify_one();
    }
}

}  // namespace engine
