/*
 * Checks wall-clock time and calendar dates against a clock that the tests can pin, advance by
 * hand or feed from a function. The zone is overridden separately, by an offset from UTC in
 * seconds, and localDate combines the two. These overrides are shared by the whole process, so the
 * fixture resets them after each test. Whole seconds are always expected to be rounded down.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <ostream>

#include "engine/core/Clock.h"

using engine::CalendarDate;
using engine::Clock;

namespace engine {
// GoogleTest finds this by the namespace of its argument, so it must stay in engine. Without it a
// failed date comparison would print raw bytes.
void PrintTo(const CalendarDate& d, std::ostream* out) {
    *out << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":" << d.second
         << " weekday " << d.weekday;
}
}  // namespace engine

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }
};

// 0.75 + 0.5 carries into the next second, which shows that the fraction is kept between calls and
// not cut off when the time is set.
TEST_F(ClockTest, PinnedTimeAdvancesOnlyWhenTold) {
    Clock::setNowForTesting(1'500'000'000.75);
    EXPECT_EQ(Clock::nowSeconds(), 1'500'000'000);
    EXPECT_DOUBLE_EQ(Clock::now(), 1'500'000'000.75);
    Clock::advanceForTesting(0.5);
    EXPECT_EQ(Clock::nowSeconds(), 1'500'000'001);
    Clock::advanceForTesting(3600);
    EXPECT_EQ(Clock::nowSeconds(), 1'500'003'601);
}

TEST_F(ClockTest, ResetReturnsToTheSystemClockAndZone) {
    Clock::setNowForTesting(0);
    Clock::setUtcOffsetForTesting(9 * 3600);
    Clock::reset();
    const std::int64_t system = std::time(nullptr);
    // The two clocks are read one after the other, so a few seconds of slack keep a slow machine
    // from failing the test.
    EXPECT_NEAR(double(Clock::nowSeconds()), double(system), 5.0);

    const std::time_t moment = 1'700'000'000;
    std::tm expected{};
    localtime_r(&moment, &expected);
    const CalendarDate date = Clock::localDateOf(moment);
    EXPECT_EQ(date.hour, expected.tm_hour);
    EXPECT_EQ(date.day, expected.tm_mday);
}

// Rounding down gives -1 for -0.5, where a plain cast to an integer would give 0.
TEST_F(ClockTest, NegativeTimesRoundDown) {
    Clock::setNowForTesting(-0.5);
    EXPECT_EQ(Clock::nowSeconds(), -1);
}

// The offset is added before the date is split up, and weekdays count from Sunday as 0. At UTC-5
// the epoch is 19:00 on the evening before, so day, month, year and weekday all step back, to
// Wednesday, 3.
TEST_F(ClockTest, LocalDateInAFixedZone) {
    struct Case {
        const char* name;
        int offset;
        std::int64_t moment;
        CalendarDate expected;
    };
    const Case cases[] = {
        {"epoch in UTC is a Thursday", 0, 0, {1970, 1, 1, 0, 0, 0, 4}},
        {"epoch seen from Tokyo", 9 * 3600, 0, {1970, 1, 1, 9, 0, 0, 4}},
        {"epoch seen from New York is the day before", -5 * 3600, 0, {1969, 12, 31, 19, 0, 0, 3}},
        {"leap day", 0, 1'709'164'800, {2024, 2, 29, 0, 0, 0, 4}},
        {"last second of a Tokyo date", 9 * 3600, 1'700'060'399, {2023, 11, 15, 23, 59, 59, 3}},
        {"one minute to midnight in Tokyo", 9 * 3600, 1'700'146'740, {2023, 11, 16, 23, 59, 0, 4}},
        {"two minutes later is the next date", 9 * 3600, 1'700'146'860, {2023, 11, 17, 0, 1, 0, 5}},
    };
    for (const Case& c : cases) {
        Clock::setUtcOffsetForTesting(c.offset);
        EXPECT_EQ(Clock::localDateOf(c.moment), c.expected) << c.name;
    }
}

TEST_F(ClockTest, LocalDateIsTheDateOfThePinnedNow) {
    Clock::setUtcOffsetForTesting(0);
    Clock::setNowForTesting(1'709'164'800 + 13 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(Clock::localDate(), (CalendarDate{2024, 2, 29, 13, 5, 7, 4}));
}

// The lambda refers to t itself, so changing t changes the next reading without another call to
// the clock.
TEST_F(ClockTest, SourceFunctionIsAskedEachTime) {
    double t = 100;
    Clock::setSourceForTesting([&] { return t; });
    EXPECT_EQ(Clock::nowSeconds(), 100);
    t = 250.9;
    EXPECT_EQ(Clock::nowSeconds(), 250);
}

}  // namespace
