/*
 * Sets biquad coefficients for low-, high- and band-pass responses from a centre frequency and Q,
 * then filters one sample at a time. Each setter turns the frequency into cos w and alpha and
 * passes the raw coefficients to set.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

struct Angle {
    double cosw, alpha;
};

static Angle angle(double freq, double q) {
    // Keep the centre below Nyquist so sweeps never turn the filter unstable.
    const double f = std::clamp(freq, 10.0, Biquad::SampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * f / Biquad::SampleRate;
    // q must be nonzero, since alpha divides by 2q.
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

void Biquad::lowPass(double freq, double q) {
    const Angle a = angle(freq, q);
    set((1 - a.cosw) / 2, 1 - a.cosw, (1 - a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::highPass(double freq, double q) {
    const Angle a = angle(freq, q);
    set((1 + a.cosw) / 2, -(1 + a.cosw), (1 + a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::bandPass(double freq, double q) {
    const Angle a = angle(freq, q);
    set(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::set(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
    // Dividing everything by a0 normalises it to 1, which is why process has no a0 term.
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

float Biquad::process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The history shifts only after y is computed, because y needs the previous two inputs and
    // outputs.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}
