#include "engine/core/Random.h"

#include <cmath>
#include <random>
#include <utility>

#include "engine/base/SingletonRegistry.h"

namespace engine {

namespace {

constexpr std::uint64_t kMask48 = (std::uint64_t(1) << 48) - 1;
constexpr std::uint64_t kTwoTo31 = std::uint64_t(1) << 31;

// The lrand48 recurrence, with its own state: the C library's generator is
// shared with anything else in the process, and bionic and glibc agree on the
// arithmetic but not on who else draws from it.
class Lcg48Source final : public RandomSource {
public:
    explicit Lcg48Source(long seedValue)
        : state_(((std::uint64_t(std::uint32_t(seedValue)) << 16) | 0x330E) & kMask48) {}

    long lrand48() override {
        state_ = (state_ * 0x5DEECE66Dull + 0xB) & kMask48;
        return long(state_ >> 17);
    }

private:
    std::uint64_t state_;
};

long systemSeed() {
    std::random_device device;
    return long(device());
}

std::unique_ptr<RandomSource>& current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<Lcg48Source>(systemSeed());
    return source;
}

// Uniform in [0, span) for 1 <= span <= 2^32, drawing 31 bits at a time and
// rejecting the uneven tail so that every value is equally likely.
std::uint64_t uniformBelow(RandomSource& source, std::uint64_t span) {
    if (span <= kTwoTo31) {
        const std::uint64_t limit = kTwoTo31 - kTwoTo31 % span;
        for (;;) {
            const auto draw = std::uint64_t(source.lrand48()) & (kTwoTo31 - 1);
            if (draw < limit) return draw % span;
        }
    }
    constexpr std::uint64_t kTwoTo62 = std::uint64_t(1) << 62;
    const std::uint64_t limit = kTwoTo62 - kTwoTo62 % span;
    for (;;) {
        const auto high = std::uint64_t(source.lrand48()) & (kTwoTo31 - 1);
        const auto low = std::uint64_t(source.lrand48()) & (kTwoTo31 - 1);
        const std::uint64_t draw = (high << 31) | low;
        if (draw < limit) return draw % span;
    }
}

}  // namespace

int RandomSource::randomInt(int low, int high) {
    if (low > high) std::swap(low, high);
    const auto span = std::uint64_t(std::int64_t(high) - std::int64_t(low) + 1);
    return int(std::int64_t(low) + std::int64_t(uniformBelow(*this, span)));
}

double RandomSource::randomReal(double low, double high) {
    const auto first = std::uint64_t(lrand48()) & (kTwoTo31 - 1);
    const auto second = std::uint64_t(lrand48()) & (kTwoTo31 - 1);
    const std::uint64_t bits53 = (first << 22) | (second >> 9);
    const double unit = double(bits53) / double(std::uint64_t(1) << 53);
    const double value = low + unit * (high - low);
    // Rounding can land exactly on high for wide or tiny spans; keep the
    // promise of a half-open range.
    return (value >= high && high > low) ? std::nextafter(high, low) : value;
}

long Random::lrand48() {
    return current()->lrand48();
}

int Random::randomInt(int low, int high) {
    return current()->randomInt(low, high);
}

double Random::randomReal(double low, double high) {
    return current()->randomReal(low, high);
}

void Random::seed(long value) {
    current() = std::make_unique<Lcg48Source>(value);
    SingletonRegistry::add(&Random::reset, SingletonRegistry::Stage::Last);
}

void Random::setSourceForTesting(std::unique_ptr<RandomSource> source) {
    if (!source) return;
    current() = std::move(source);
    SingletonRegistry::add(&Random::reset, SingletonRegistry::Stage::Last);
}

void Random::reset() {
    current() = std::make_unique<Lcg48Source>(systemSeed());
}

}  // namespace engine
