#pragma once

// Second-order filter (direct form I). Coefficients may be changed between samples for
// sweeps; the state carries on.
class Biquad {
public:
    static constexpr double SampleRate = 44100.0;

    void lowPass(double freq, double q);
    void highPass(double freq, double q);
    // Band-pass with a peak gain of 1 at the centre.
    void bandPass(double freq, double q);

    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
