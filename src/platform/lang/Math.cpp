/*
 * Rounds and truncates doubles to int through Std::toInt, so results are clamped to the int range,
 * and draws uniform doubles from one shared 64-bit Mersenne Twister.
 */
#include "platform/lang/Math.h"

#include <chrono>
#include <cmath>
#include <random>

#include "platform/lang/Std.h"

namespace {

std::mt19937_64& source() {
    // Created on the first call and seeded from the clock's tick count, so runs differ unless
    // seed() is called.
    static std::mt19937_64 engine(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return engine;
}

}  // namespace

// For example, 2.5 gives 3 and -2.5 gives -2, as floor(-2.0) is -2.
int Math::round(double v) { return Std::toInt(std::floor(v + 0.5)); }

int Math::floor(double v) { return Std::toInt(std::floor(v)); }

double Math::random() {
    // The top 53 bits make a double in [0, 1) exactly; never 1.
    return static_cast<double>(source()() >> 11) * 0x1.0p-53;
}

// Restarts the same engine that random() draws from, so later draws repeat for a given value.
void Math::seed(std::uint64_t value) { source().seed(value); }
