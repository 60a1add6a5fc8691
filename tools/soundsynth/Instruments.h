#pragma once
#include "Rng.h"
#include "Samples.h"

// The music's timbres. Each renders one note held for `held` seconds, with its own release
// after that, and ends at zero.
class Instruments {
public:
    static double frequency(int midi);

    static Samples musicBox(double freq, double held, Rng& rng);
    static Samples bell(double freq, double held, Rng& rng);
    static Samples sparkle(double freq, double held, Rng& rng);
    static Samples harp(double freq, double held, Rng& rng);
    static Samples pad(double freq, double held, Rng& rng);
    static Samples brass(double freq, double held, Rng& rng);
    static Samples tuba(double freq, double held, Rng& rng);
    static Samples bassoon(double freq, double held, Rng& rng);
    static Samples bubble(double freq, double held, Rng& rng);
};
