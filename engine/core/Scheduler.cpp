/*
 * Keeps two lists, per-frame updates sorted by priority and timers in the order they were added,
 * and walks both in update(). Two marks let callbacks change the lists during a walk: a dead entry
 * is skipped at once but freed only after the walk, and a generation number holds back entries
 * added meanwhile. Pausing is stored apart from the entries, as a set of targets that both walks
 * and secondsUntilDue() consult.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/base/TimeTolerance.h"

namespace engine {

// While waitingForDelay is set, elapsed is measured against delay; afterwards it is measured
// against interval.
struct Scheduler::Timer {
    Callback callback;
    const void* target = nullptr;
    std::string key;
    double interval = 0;
    unsigned repeat = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool dead = false;
    unsigned generation = 0;  // the update() that may first count time for it
};

struct Scheduler::Update {
    std::function<void(float)> callback;
    const void* target = nullptr;
    int priority = 0;
    bool dead = false;
    unsigned generation = 0;
};

// Defined here, where Timer and Update are complete, because the unique_ptr members need the full
// types to destroy them.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Dead timers don't match, so a key unscheduled and scheduled again during one update gets a new
// timer with its time at zero.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    Timer* timer = findTimer(key, target);
    if (!timer) {
        timers_.push_back(std::make_unique<Timer>());
        timer = timers_.back().get();
        timer->target = target;
        timer->key = key;
        timer->generation = updating_ ? generation_ + 1 : generation_;
    }
    timer->callback = std::move(callback);
    // A negative interval becomes 0, which means every frame.
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->waitingForDelay = delay > 0;
    timer->timesFired = 0;
    // Passing false does not resume a target that is already paused.
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target)) timer->dead = true;
    if (!updating_) removeDead();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(std::function<void(float)> update, const void* target, int priority,
                               bool paused) {
    // During an update the old entry is only marked dead and stays in the list beside its
    // replacement until the walk is over.
    unscheduleUpdate(target);
    auto entry = std::make_unique<Update>();
    entry->callback = std::move(update);
    entry->target = target;
    entry->priority = priority;
    entry->generation = updating_ ? generation_ + 1 : generation_;
    // upper_bound lands after entries of equal priority, which keeps them in the order they were
    // added.
    auto position = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                     [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(position, std::move(entry));
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& entry : updates_) {
        if (entry->target == target) entry->dead = true;
    }
    if (!updating_) removeDead();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->dead = true;
    }
    unscheduleUpdate(target);
    // Without this, a later object at the same address would start out paused.
    pausedTargets_.erase(target);
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) != 0;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Entries added during this update carry generation_ + 1 and wait.
    const unsigned current = generation_;

    // Updates may be inserted anywhere by priority while they run, so walk a
    // snapshot; nothing is freed before the walk ends.
    updateSnapshot_.clear();
    for (const auto& entry : updates_) updateSnapshot_.push_back(entry.get());
    for (Update* entry : updateSnapshot_) {
        // Checked just before each call, so an update that pauses or unschedules a later target
        // takes effect in the same frame.
        if (entry->dead || entry->generation > current || isTargetPaused(entry->target)) continue;
        entry->callback(dt);
    }

    // Timers are only ever appended, so an index walk sees each one once.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        if (timer->dead || timer->generation > current || isTargetPaused(timer->target)) continue;
        timer->elapsed += dt;
        if (timer->waitingForDelay) {
            // The tolerance lets a sum of frame times that falls just short of the delay through
            // rounding still count as reached.
            if (timer->elapsed + kTimeEpsilon < timer->delay) continue;
            // The remainder carries over into the interval: with delay 0.5, interval 0.2 and a
            // frame of 1.0, 0.5 is left, so two interval calls follow in this frame.
            timer->elapsed -= timer->delay;
            timer->waitingForDelay = false;
            timer->timesFired++;
            // Copy: the callback may reschedule or unschedule itself.
            Callback callback = timer->callback;
            callback(float(timer->delay));
            timer = timers_[i].get();
            if (timer->dead) continue;
            // repeat counts the calls after the first: with repeat 2, the third call makes
            // timesFired 3 and ends the timer.
            if (timer->repeat != REPEAT_FOREVER && timer->timesFired > timer->repeat) {
                timer->dead = true;
                continue;
            }
            // The delayed call was this frame's call, so an every-frame timer must not fire again
            // below.
            if (timer->interval == 0) {
                timer->elapsed = 0;
                continue;
            }
        }
        if (timer->interval == 0) {
            timer->elapsed = 0;
            timer->timesFired++;
            Callback callback = timer->callback;
            callback(dt);
        } else {
            while (!timer->dead && timer->elapsed + kTimeEpsilon >= timer->interval) {
                timer->elapsed -= timer->interval;
                // Counted before the call, because a callback that reschedules its own key resets
                // timesFired to 0 and so gets a full new run.
                timer->timesFired++;
                Callback callback = timer->callback;
                callback(float(timer->interval));
                timer = timers_[i].get();
                if (timer->repeat != REPEAT_FOREVER && timer->timesFired > timer->repeat) timer->dead = true;
            }
            // Firing within the tolerance can leave elapsed slightly below zero.
            if (timer->elapsed < 0) timer->elapsed = 0;
            continue;
        }
        timer = timers_[i].get();
        if (!timer->dead && timer->repeat != REPEAT_FOREVER && timer->timesFired > timer->repeat)
            timer->dead = true;
    }

    updating_ = false;
    // Entries added during this update now match the current generation and take part in the next
    // one.
    ++generation_;
    removeDead();
}

double Scheduler::secondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : updates_) {
        if (!entry->dead && !isTargetPaused(entry->target)) return 0;
    }
    for (const auto& timer : timers_) {
        if (timer->dead || isTargetPaused(timer->target)) continue;
        // A pending delay comes first, even for interval 0; with interval 2 and 0.5 elapsed, the
        // wait is 1.5.
        const double wait = timer->waitingForDelay ? timer->delay : timer->interval;
        if (wait == 0) return 0;
        soonest = std::min(soonest, std::max(0.0, wait - timer->elapsed));
    }
    return soonest;
}

// Frees the entries, so it must not run while update() is walking them; remove_if keeps the
// survivors' order, on which the priority sorting depends.
void Scheduler::removeDead() {
    auto deadTimer = [](const std::unique_ptr<Timer>& t) { return t->dead; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), deadTimer), timers_.end());
    auto deadUpdate = [](const std::unique_ptr<Update>& u) { return u->dead; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), deadUpdate), updates_.end());
}

}  // namespace engine
