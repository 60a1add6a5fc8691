#pragma once
#include <cstddef>

#include "Samples.h"

// Mixing and level measurement shared by effects and music.
class Mix {
public:
    static constexpr double Rate = 44100.0;

    static std::size_t frames(double seconds);
    static double toGain(double dB);

    // Adds src into dst from offset on; what falls past the end is dropped, or wrapped to
    // the start when wrap is set (for loops).
    static void add(Samples& dst, const Samples& src, std::ptrdiff_t offset, float gain,
                    bool wrap = false);
    static void scale(Samples& s, float gain);
    static float peak(const Samples& s);
    static double rms(const Samples& s);
};
