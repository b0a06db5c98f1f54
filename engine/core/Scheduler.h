#pragma once
// Scheduler: runs per-frame updates and named, timed callbacks on the main thread.
//
// Targets are opaque pointers (nodes pass `this`); the scheduler does not own
// or retain them, so a target must unschedule everything before it dies (Node
// does this in cleanup and in its destructor).
//
// Timing. A callback scheduled with interval i, repeat r and delay d fires
// first once d seconds of frame time have passed (i when d is 0), then every
// i seconds, r + 1 times in all (REPEAT_FOREVER: until unscheduled). Time is
// frame time: each update(dt) adds dt, and a long frame fires an interval
// callback as many times as intervals passed. Interval 0 fires once per frame
// with that frame's dt. Scheduling again under a key the target already uses
// replaces the callback, interval, repeat and delay but keeps the time already
// counted, so a check that is re-armed often still fires on its beat.
//
// Mutation during update: anything scheduled while update() runs is counted
// from the next update; anything unscheduled is never called again, even
// later in the same update.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update for the target; lower priority runs first, equal
    // priorities in the order they were added. Replaces an existing one.
    void scheduleUpdate(std::function<void(float)> update, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // Removes every update and callback of the target.
    void unscheduleAllForTarget(const void* target);

    // A paused target's callbacks neither run nor count time.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    // Runs the per-frame updates, then the timed callbacks.
    void update(float dt);

    // Seconds until the next update(dt) would run something: 0 while any
    // per-frame update or every-frame callback of a running target exists,
    // the shortest wait of the timed callbacks otherwise, infinity when
    // nothing is scheduled (paused targets count for nothing). A run loop
    // with nothing else to do may sleep that long.
    [[nodiscard]] double secondsUntilDue() const;

private:
    struct Timer;
    struct Update;
    Timer* findTimer(const std::string& key, const void* target) const;
    void removeDead();

    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<Update*> updateSnapshot_;
    std::vector<std::unique_ptr<Timer>> timers_;
    // Every node outside the running scene that has a schedule is in here, and
    // each update and timer asks it every frame.
    std::unordered_set<const void*> pausedTargets_;
    unsigned generation_ = 0;
    bool updating_ = false;
};

}  // namespace engine
