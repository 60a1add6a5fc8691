#pragma once
#include "Samples.h"

// Amplitude shapes, as functions of the time since the note began (seconds).
class Envelope {
public:
    // Linear rise over attack, then exponential decay with time constant tau.
    static double strike(double t, double attack, double tau);
    // Attack-decay-sustain for a held note, then a release after `held` seconds.
    static double adsr(double t, double attack, double decay, double sustain, double release,
                       double held);
    // Raised-cosine fades over the first / last `seconds` of s.
    static void fadeIn(Samples& s, double seconds);
    static void fadeOut(Samples& s, double seconds);
};
