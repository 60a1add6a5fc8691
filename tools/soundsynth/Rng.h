#pragma once
#include <cstdint>

// Small seeded generator: the standard distributions differ between library versions,
// and every sound must come out byte for byte the same on every build.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    // Uniform in [0, 1).
    double uniform();
    // Uniform in [lo, hi).
    double range(double lo, double hi);
    // Uniform integer in [0, count).
    int below(int count);
    // White noise in [-1, 1).
    float noise();

private:
    std::uint64_t next();

    std::uint64_t state;
};
