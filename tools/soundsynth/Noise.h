#pragma once
#include "Rng.h"
#include "Samples.h"

// Filtered noise shapes the effects are built from.
class Noise {
public:
    enum class Filter { LowPass, BandPass, HighPass };

    // Noise through one filter, shaped by a strike envelope (linear attack, exponential decay).
    static Samples burst(Rng& rng, double seconds, Filter filter, double freq, double q,
                         double attack, double tau);
    // A hollow knock: a one-millisecond click ringing through a narrow band-pass.
    static Samples knock(Rng& rng, double freq, double q, double seconds);
};
