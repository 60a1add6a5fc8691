#pragma once
#include <cstdint>

// Rounding as the game expects it, and the one random source every draw goes through.
class Math {
public:
    // Ties go up: floor(v + 0.5), so -0.5 gives 0.
    static int round(double v);
    static int floor(double v);
    // Uniform in [0, 1). Seeded from the clock at start; tests seed it.
    static double random();
    static void seed(std::uint64_t value);
};
