#pragma once
// Clock: the program's one answer to "what time is it now", as seconds since
// the epoch and as the local calendar date.
//
// Everything that stamps or compares wall-clock times (time away, daily
// limits, file stamps) asks this class, so tests can pin the time and the time
// zone and step them. All functions are static and thread-safe. By default the
// time is the system clock and the zone is the system's local zone; `reset`
// returns to that.
#include <cstdint>
#include <functional>

namespace engine {

// A local calendar date and time of day, as a person reads it.
struct CalendarDate {
    int year = 1970;  // for example 2016
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60 (60 only on a leap second)
    int weekday = 4;  // 0 = Sunday .. 6 = Saturday

    bool operator==(const CalendarDate&) const = default;
};

class Clock {
public:
    // Seconds since the epoch, with a fractional part.
    using Source = std::function<double()>;

    // Whole seconds since the epoch, rounded down.
    [[nodiscard]] static std::int64_t nowSeconds();
    // Seconds since the epoch, with sub-second precision.
    [[nodiscard]] static double now();

    // The local calendar date of now.
    [[nodiscard]] static CalendarDate localDate();
    // The local calendar date of a moment; the zone is the one tests set, or
    // the system's. Never fails: a moment the system cannot convert gives the
    // default CalendarDate (1970-01-01).
    [[nodiscard]] static CalendarDate localDateOf(std::int64_t secondsSinceEpoch);

    // Test seams. setNowForTesting pins the time; advanceForTesting moves a
    // pinned (or sourced) time forward by a number of seconds; setSourceForTesting
    // takes any function (an empty one means the system clock).
    static void setNowForTesting(double secondsSinceEpoch);
    static void advanceForTesting(double seconds);
    static void setSourceForTesting(Source source);
    // A fixed offset from UTC in seconds (east positive, for example 9 * 3600)
    // replaces the system's local zone for localDate and localDateOf.
    static void setUtcOffsetForTesting(int secondsEastOfUtc);

    // Back to the system clock and the system's local zone.
    static void reset();
};

}  // namespace engine
