#pragma once
// RunClock: the wall clock of a driven run (`--clock`, `--input`).
//
// While it lives it answers engine::Clock: it starts at the epoch given and
// then either follows the run's frames (headless: one frame time per frame,
// so a scripted run sees the same times on every machine) or real time (a
// window). jump() moves it forward at once, as time spent away does.
// Destruction gives the clock back to the system.
//
// Owned by the program's main() for the length of the run. Main thread only.
#include <chrono>

class RunClock {
public:
    RunClock(double startEpochSeconds, bool followsFrames);
    ~RunClock();
    RunClock(const RunClock&) = delete;
    RunClock& operator=(const RunClock&) = delete;

    // The run's time moved on by `seconds` (a frame, or a turn in the
    // background); only a clock that follows frames moves with it.
    void tick(double seconds);
    void jump(double seconds);
    [[nodiscard]] double now() const;

private:
    double start_;
    bool followsFrames_;
    double advanced_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
};
