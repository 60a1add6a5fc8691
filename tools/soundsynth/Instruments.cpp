#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Envelope.h"
#include "FmBell.h"
#include "KarplusStrong.h"
#include "Mix.h"
#include "Oscillator.h"

static constexpr double Pi = std::numbers::pi;

double Instruments::frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Samples Instruments::musicBox(double freq, double, Rng&) {
    // A tine: a modulator two octaves up gives the bright, glassy edge.
    return FmBell::strike(freq, 1.6, 4.0, 1.1, 0.45);
}

Samples Instruments::bell(double freq, double, Rng&) {
    return FmBell::strike(freq, 2.6, 3.5, 1.6, 0.8);
}

Samples Instruments::sparkle(double freq, double, Rng&) {
    // A light touch of the bell, so the high notes glitter without a hiss of overtones.
    return FmBell::strike(freq, 2.0, 3.5, 0.6, 0.6);
}

Samples Instruments::harp(double freq, double, Rng& rng) {
    return KarplusStrong::pluck(freq, 1.8, 0.45, 1.6, rng);
}

// Detuned sawtooths through a low-pass, shaped by an envelope and a filter that opens with it.
static Samples sawVoice(double freq, double held, Rng& rng, double attack, double decay,
                        double sustain, double release, double cutoffFrom, double cutoffTo,
                        double filterTime, double vibrato) {
    Samples out(Mix::frames(held + release));
    Oscillator a(rng.uniform()), b(rng.uniform()), c(rng.uniform());
    Biquad lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Mix::Rate;
        // Vibrato fades in, as a player's does.
        const double v = 1 + vibrato * std::min(1.0, t / 0.4) * std::sin(2 * Pi * 5.2 * t);
        const double f = freq * v;
        const double cutoff = cutoffTo + (cutoffFrom - cutoffTo) * std::exp(-t / filterTime);
        if (i % 16 == 0) lp.lowPass(std::min(cutoff, 12000.0), 0.8);
        const double s = (a.saw(f) + b.saw(f * 1.004) + c.saw(f * 0.996)) / 3.0;
        out[i] = static_cast<float>(Envelope::adsr(t, attack, decay, sustain, release, held) *
                                    lp.process(static_cast<float>(s)));
    }
    return out;
}

Samples Instruments::pad(double freq, double held, Rng& rng) {
    return sawVoice(freq, held, rng, 0.7, 1.0, 0.8, 1.4, freq * 2.0, freq * 2.5, 1.0, 0.0);
}

Samples Instruments::brass(double freq, double held, Rng& rng) {
    // The filter opens fast then settles: the bite of a horn, kept round.
    return sawVoice(freq, held, rng, 0.05, 0.3, 0.75, 0.25, freq * 7.0, freq * 3.0, 0.12, 0.006);
}

Samples Instruments::tuba(double freq, double held, Rng& rng) {
    return sawVoice(freq, held, rng, 0.03, 0.15, 0.6, 0.12, freq * 5.0, freq * 2.0, 0.08, 0.0);
}

Samples Instruments::bassoon(double freq, double held, Rng&) {
    const double release = 0.1;
    Samples out(Mix::frames(held + release));
    Oscillator osc;
    Biquad body, tone;
    body.bandPass(520, 1.6);
    tone.lowPass(std::min(freq * 6.0, 3000.0), 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Mix::Rate;
        const double f = freq * (1 + 0.008 * std::min(1.0, t / 0.3) * std::sin(2 * Pi * 5.5 * t));
        const float p = osc.pulse(f, 0.3);
        const double env = Envelope::adsr(t, 0.03, 0.2, 0.7, release, held);
        out[i] = static_cast<float>(env * tone.process(0.6f * p + 1.4f * body.process(p)));
    }
    return out;
}

Samples Instruments::bubble(double freq, double held, Rng&) {
    // A rising blip: the pitch climbs as the bubble rises and pops.
    const double len = std::max(held, 0.06);
    Samples out(Mix::frames(len));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        out[i] = static_cast<float>(std::pow(std::sin(Pi * u), 2) * (1 - 0.5 * u) *
                                    osc.sine(freq * (1 + 1.5 * u * u)));
    }
    return out;
}
