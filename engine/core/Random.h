#pragma once
// Random: the program's one source of random numbers.
//
// Percentage rolls draw `Random::lrand48() % 10000`; points and spans use
// `randomInt` (both ends included) and `randomReal`. All of them come from one
// RandomSource, by default a 48-bit linear congruential generator with the
// same recurrence as the C library's lrand48, seeded from the system at first
// use. `seed(n)` makes every later draw repeat exactly (the same numbers as
// srand48(n) followed by lrand48()), which determinism tests rely on; a test
// can also install a source of its own, and `reset` goes back to a freshly
// seeded default source.
//
// REQUIRES: main thread only (the game draws only there); no locking.
#include <cstdint>
#include <memory>

namespace engine {

// A replaceable generator. Only `lrand48` must be supplied: the helpers have
// default forms built on it, so a scripted lrand48 drives them too; a test
// that wants to script a helper's result directly overrides that helper.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 2^31).
    virtual long lrand48() = 0;
    // Uniform integer in [low, high], both ends included; the bounds are
    // swapped when low > high. Unbiased (rejection sampling).
    virtual int randomInt(int low, int high);
    // Uniform real in [low, high) with 53 random bits; low when the bounds are
    // equal.
    virtual double randomReal(double low, double high);
};

class Random {
public:
    [[nodiscard]] static long lrand48();
    [[nodiscard]] static int randomInt(int low, int high);
    [[nodiscard]] static double randomReal(double low, double high);

    // Installs the default generator seeded like srand48(value).
    static void seed(long value);
    // Replaces the source (null is ignored) until seed or reset.
    static void setSourceForTesting(std::unique_ptr<RandomSource> source);
    // The default generator, seeded from the system.
    static void reset();
};

}  // namespace engine
