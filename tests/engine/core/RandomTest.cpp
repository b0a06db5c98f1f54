/*
 * Checks the engine's random numbers: their match with the C library's generator, the ranges of
 * the helpers, and the replacing of the source. Random's functions are static and share one
 * current source, so each test first seeds it or puts in its own, then draws. The fixture resets
 * that shared state after every test. ScriptedSource hands out listed values in place of random
 * ones, which lets the last tests name exact results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <set>

#include "engine/core/Random.h"

using engine::Random;
using engine::RandomSource;

namespace {

class RandomTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a scripted source never stays behind for the next test
    // to draw from.
    void TearDown() override { Random::reset(); }
};

TEST_F(RandomTest, SeededSequenceMatchesTheCLibraryGenerator) {
    for (long seedValue : {0L, 1L, 42L, 123456789L, -7L}) {
        Random::seed(seedValue);
        ::srand48(seedValue);
        // ASSERT stops at the first difference, since two sequences that have parted would go on
        // to fail at nearly every draw.
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(Random::lrand48(), ::lrand48()) << "seed " << seedValue << " draw " << i;
    }
}

TEST_F(RandomTest, SameSeedRepeatsEveryHelper) {
    // Mixes all three kinds of draw, so a helper that kept state of its own across a seed would
    // shift the values that follow.
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 100; ++i) {
            values.push_back(double(Random::lrand48() % 10000));
            values.push_back(Random::randomInt(-50, 50));
            values.push_back(Random::randomReal(0.3, 0.8));
        }
        return values;
    };
    Random::seed(2024);
    const auto first = draw();
    Random::seed(2024);
    EXPECT_EQ(draw(), first);
}

TEST_F(RandomTest, RandomIntIncludesBothEndsAndNothingOutside) {
    struct Case {
        int low, high;
    };
    // Besides plain ranges: a single value, ends given in reverse (3, -2), and the whole int
    // range, whose width doesn't fit in an int.
    const Case cases[] = {
        {-50, 50}, {0, 3}, {190, 255}, {5, 5}, {3, -2}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    Random::seed(7);
    for (const Case& c : cases) {
        const int low = std::min(c.low, c.high), high = std::max(c.low, c.high);
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 5000; ++i) {
            const int v = Random::randomInt(c.low, c.high);
            ASSERT_GE(v, low) << c.low << ".." << c.high;
            ASSERT_LE(v, high) << c.low << ".." << c.high;
            sawLow |= v == low;
            sawHigh |= v == high;
        }
        // Only narrow ranges can be expected to hit both ends in 5000 draws; for the 101 values of
        // -50..50 a miss is practically impossible. The subtraction is done in 64 bits because
        // INT_MAX - INT_MIN overflows int.
        if (std::int64_t(high) - low < 1000) {
            EXPECT_TRUE(sawLow && sawHigh) << c.low << ".." << c.high;
        }
    }
}

TEST_F(RandomTest, RandomIntIsRoughlyUniform) {
    Random::seed(99);
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i) ++counts[Random::randomInt(0, 3)];
    // The count of one value has a standard deviation of about 87 (the root of 40000 * 1/4 * 3/4),
    // so 500 allows nearly six of them.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST_F(RandomTest, RandomRealStaysInTheHalfOpenRange) {
    Random::seed(5);
    double smallest = 1, largest = 0;
    for (int i = 0; i < 10000; ++i) {
        const double v = Random::randomReal(0.3, 0.8);
        ASSERT_GE(v, 0.3);
        ASSERT_LT(v, 0.8);
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    // The lowest 0.01 is 2% of the range, so about 200 of the 10000 draws should fall there, and
    // as many at the top.
    EXPECT_LT(smallest, 0.31);
    EXPECT_GT(largest, 0.79);
    // With equal ends the half-open range is empty, and the helper gives the end itself.
    EXPECT_EQ(Random::randomReal(2.5, 2.5), 2.5);
}

// A scripted lrand48: the helpers' default forms are built on it.
class ScriptedSource : public RandomSource {
public:
    explicit ScriptedSource(std::deque<long> values) : values_(std::move(values)) {}
    long lrand48() override {
        // The script must hold a value for every draw made, because front on an empty deque is
        // undefined.
        const long v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<long> values_;
};

TEST_F(RandomTest, AReplacedSourceDrivesRollsAndHelpers) {
    // 12345 % 10000 is the first roll. The next two values are offsets from the low end: 0 gives
    // 10 and 3 gives 13. The zeros after them put randomReal at its low end, 1.0.
    Random::setSourceForTesting(std::make_unique<ScriptedSource>(std::deque<long>{12345, 0, 3, 0, 0}));
    EXPECT_EQ(Random::lrand48() % 10000, 2345);
    EXPECT_EQ(Random::randomInt(10, 20), 10);
    EXPECT_EQ(Random::randomInt(10, 20), 13);
    EXPECT_EQ(Random::randomReal(1.0, 2.0), 1.0);
}

TEST_F(RandomTest, AHelperCanBeScriptedDirectly) {
    struct FixedInt : ScriptedSource {
        // The script can be empty because the overridden randomInt answers without drawing from
        // it.
        FixedInt() : ScriptedSource({}) {}
        int randomInt(int, int high) override { return high; }
    };
    Random::setSourceForTesting(std::make_unique<FixedInt>());
    EXPECT_EQ(Random::randomInt(-50, 50), 50);
    Random::seed(1);
    ::srand48(1);
    EXPECT_EQ(Random::lrand48(), ::lrand48()) << "seed goes back to the default generator";
}

}  // namespace
