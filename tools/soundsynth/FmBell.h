#pragma once
#include "Samples.h"

// Two-operator FM: a bell or a music-box tine, depending on the ratio and the index.
class FmBell {
public:
    // ratio: modulator to carrier frequency; index: depth at the strike, falling to a third
    // of it as the note decays; tau: amplitude decay time constant (s).
    static Samples strike(double freq, double seconds, double ratio, double index, double tau);
};
