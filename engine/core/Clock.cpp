/*
 * Time is a source, either the system clock or a replaceable function, plus an offset that tests
 * step; calendar dates come from that time, shifted by a fixed offset or converted in the local
 * zone. One mutex guards all three settings. It is not recursive, so composed calls such as
 * localDate() leave the locking to the functions they use.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/base/SingletonRegistry.h"

namespace engine {

namespace {

std::mutex clockMutex;
Clock::Source source;          // empty: the system clock
double offsetSeconds = 0;      // added to the source by advanceForTesting
std::optional<int> utcOffset;  // empty: the system's local zone

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

CalendarDate fromTm(const std::tm& tm) {
    return CalendarDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                        tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

}  // namespace

double Clock::now() {
    std::lock_guard lock(clockMutex);
    // The source runs with the mutex held, so it must not call back into Clock.
    return (source ? source() : systemNow()) + offsetSeconds;
}

std::int64_t Clock::nowSeconds() {
    // Floor, not a bare cast, rounds moments before the epoch down too: -0.5 gives -1, where a
    // cast would give 0.
    return static_cast<std::int64_t>(std::floor(now()));
}

CalendarDate Clock::localDate() {
    return localDateOf(nowSeconds());
}

CalendarDate Clock::localDateOf(std::int64_t secondsSinceEpoch) {
    std::optional<int> offset;
    {
        std::lock_guard lock(clockMutex);
        offset = utcOffset;
    }
    std::tm tm{};
    // gmtime_r with a shifted moment gives the wall clock of a fixed zone
    // without touching TZ, which other threads may be reading.
    const std::time_t moment = static_cast<std::time_t>(secondsSinceEpoch + (offset ? *offset : 0));
    // With an offset of 32400, moment 0 becomes 32400 and reads as 09:00 on 1970-01-01.
    const bool converted = offset ? gmtime_r(&moment, &tm) != nullptr : localtime_r(&moment, &tm) != nullptr;
    return converted ? fromTm(tm) : CalendarDate{};
}

void Clock::setNowForTesting(double secondsSinceEpoch) {
    SingletonRegistry::add(&Clock::reset, SingletonRegistry::Stage::Last);
    std::lock_guard lock(clockMutex);
    source = [secondsSinceEpoch] { return secondsSinceEpoch; };
    // A leftover offset would shift the newly pinned time: after an advance of 5, pinning 100
    // would read 105.
    offsetSeconds = 0;
}

void Clock::advanceForTesting(double seconds) {
    std::lock_guard lock(clockMutex);
    offsetSeconds += seconds;
}

void Clock::setSourceForTesting(Source newSource) {
    SingletonRegistry::add(&Clock::reset, SingletonRegistry::Stage::Last);
    std::lock_guard lock(clockMutex);
    source = std::move(newSource);
    offsetSeconds = 0;
}

void Clock::setUtcOffsetForTesting(int secondsEastOfUtc) {
    SingletonRegistry::add(&Clock::reset, SingletonRegistry::Stage::Last);
    std::lock_guard lock(clockMutex);
    utcOffset = secondsEastOfUtc;
}

void Clock::reset() {
    std::lock_guard lock(clockMutex);
    source = nullptr;
    offsetSeconds = 0;
    utcOffset.reset();
}

}  // namespace engine
