#pragma once
#include "Samples.h"

// Turns a synthesised body into a finished effect: levelled, faded and framed by silence.
class Effect {
public:
    static constexpr double PeakDb = -3.5;     // near -3 dBFS, with room for the codec
    static constexpr double FadeSeconds = 0.010;
    static constexpr double SilenceSeconds = 0.006;

    static Samples finish(Samples body, double peakDb = PeakDb);
};
