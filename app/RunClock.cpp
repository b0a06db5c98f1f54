#include "app/RunClock.h"

#include "engine/core/Clock.h"

RunClock::RunClock(double startEpochSeconds, bool followsFrames)
    : start_(startEpochSeconds), followsFrames_(followsFrames), startedAt_(std::chrono::steady_clock::now()) {
    // The clock's seam for tests is also what a driven run needs: one source
    // of "now" that everything in the game asks.
    engine::Clock::setSourceForTesting([this] { return now(); });
}

RunClock::~RunClock() {
    engine::Clock::reset();
}

void RunClock::tick(double seconds) {
    if (followsFrames_) advanced_ += seconds;
}

void RunClock::jump(double seconds) {
    advanced_ += seconds;
}

double RunClock::now() const {
    double real = 0;
    if (!followsFrames_) {
        real = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    }
    return start_ + advanced_ + real;
}
