#pragma once

// Phase-accumulating oscillator; the frequency may change on every sample (sweeps, vibrato).
class Oscillator {
public:
    explicit Oscillator(double startPhase = 0) : phase(startPhase) {}

    float sine(double freq);
    // Band-limited sawtooth and pulse (polyBLEP), so bright notes do not alias.
    float saw(double freq);
    float pulse(double freq, double width);

private:
    double advance(double freq);

    double phase;  // in cycles, [0, 1)
};
