#pragma once
#include "Rng.h"
#include "Samples.h"

// Filtered noise shapes the effects are built from.
class Noise {
public:
    // Band-passed noise shaped by a strike envelope (linear attack, exponential decay).
    static Samples burst(Rng& rng, double seconds, double freq, double q, double attack,
                         double tau);
    // A hollow knock: a one-millisecond click ringing through a narrow band-pass.
    static Samples knock(Rng& rng, double freq, double q, double seconds);
};
