/*
 * A splitmix64 generator; the seed is multiplied and offset before use.
 */
#include "Rng.h"

Rng::Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

std::uint64_t Rng::next() {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits times 2^-53 give a double in [0, 1) with every step exact.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

int Rng::below(int count) { return static_cast<int>(uniform() * count); }

float Rng::noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }
