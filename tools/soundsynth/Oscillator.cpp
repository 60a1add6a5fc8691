/*
 * Each waveform reads a phase that advance steps by freq / Rate cycles per sample, wrapping it
 * into [0, 1).
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Mix.h"

// Smooths the step at the phase wrap: over the dt just after it the result rises from −1 to 0, and
// over the dt just before it from 0 to 1; elsewhere it is 0.
static double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator::advance(double freq) {
    const double p = phase;
    phase += freq / Mix::Rate;
    phase -= std::floor(phase);
    return p;
}

float Oscillator::sine(double freq) {
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * advance(freq)));
}

float Oscillator::saw(double freq) {
    const double dt = freq / Mix::Rate;
    const double p = advance(freq);
    return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, dt));
}

float Oscillator::pulse(double freq, double width) {
    const double dt = freq / Mix::Rate;
    const double p = advance(freq);
    double v = p < width ? 1.0 : -1.0;
    v += polyBlep(p, dt);
    double q = p - width;
    q -= std::floor(q);
    v -= polyBlep(q, dt);
    return static_cast<float>(v);
}
