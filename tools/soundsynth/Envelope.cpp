/*
 * Provides amplitude envelopes as pure functions of time, plus in-place raised-cosine fades that
 * convert seconds to frames and never touch more than the buffer holds.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Mix.h"

double Envelope::strike(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // At t = attack the decay starts at exp(0) = 1, so the rise meets it without a jump.
    return std::exp(-(t - attack) / tau);
}

double Envelope::adsr(double t, double attack, double decay, double sustain, double release,
                      double held) {
    auto level = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < 0) return 0;
    if (t < held) return level(t);
    const double r = t - held;
    // Scaling by level(held) starts the release from wherever the note was, even mid-attack.
    if (r >= release) return 0;
    // A raised-cosine release ends exactly at zero, so notes never end on a step.
    return level(held) * 0.5 * (1.0 + std::cos(std::numbers::pi * r / release));
}

static float fadeGain(std::size_t i, std::size_t n) {
    // Gain is 0 at i = 0 and rises toward 1; with n = 4 the gains are 0, 0.146, 0.5 and 0.854.
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n));
}

void Envelope::fadeIn(Samples& s, double seconds) {
    const std::size_t n = std::min(Mix::frames(seconds), s.size());
    for (std::size_t i = 0; i < n; ++i) s[i] *= fadeGain(i, n);
}

void Envelope::fadeOut(Samples& s, double seconds) {
    const std::size_t n = std::min(Mix::frames(seconds), s.size());
    // The mirrored index gives the last sample gain 0.
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= fadeGain(i, n);
}
