#pragma once
#include "Rng.h"
#include "Samples.h"

// Plucked string: a noise burst circulating in a damped delay line.
class KarplusStrong {
public:
    // brightness in (0, 1]: how much of the pluck's noise is kept above the fundamental;
    // sustain: seconds for the string to fall by 60 dB.
    static Samples pluck(double freq, double seconds, double brightness, double sustain, Rng& rng);
};
