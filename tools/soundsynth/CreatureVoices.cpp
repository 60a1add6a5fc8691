/*
 * Synthesises one short creature call per opponent; each variant seeds its own Rng from a
 * per-voice base plus the variant number. Each call builds a Samples buffer from oscillators,
 * filtered noise and knocks, mixes sub-sounds in with Mix::add at frame offsets, and hands the
 * body to Effect::finish for levelling, fades and framing silence. The bird and frog voices
 * allocate a generous buffer first, then resize it to where their last event and its gap ended.
 */
#include "CreatureVoices.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Effect.h"
#include "Mix.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Rng.h"

static constexpr double Pi = std::numbers::pi;

static double secondsOf(std::size_t i) { return static_cast<double>(i) / Mix::Rate; }

Samples CreatureVoices::birdChirps(int variant) {
    Rng rng(8000 + variant);
    const int chirps = 2 + rng.below(3);
    Samples s(Mix::frames(0.7), 0.0f);
    double at = 0.01;
    for (int c = 0; c < chirps; ++c) {
        const double d = rng.range(0.05, 0.09);
        const double from = rng.range(1700, 2600), to = from * rng.range(1.3, 1.7);
        const bool falling = rng.uniform() < 0.35;
        const double vib = rng.range(22, 32);
        Samples chirp(Mix::frames(d));
        Oscillator osc;
        Oscillator overtone;
        for (std::size_t i = 0; i < chirp.size(); ++i) {
            const double u = secondsOf(i) / d;
            const double sweep = falling ? 1 - u : u;
            // The squared sweep lingers near the start pitch: from 2000 to 3000 Hz the halfway
            // point is 2250 Hz. A falling chirp runs the same curve backwards, and a 2.5% vibrato
            // rides on top.
            const double f = (from + (to - from) * sweep * sweep) * (1 + 0.025 * std::sin(2 * Pi * vib * secondsOf(i)));
            // sin² of pi u is zero at both ends, so no chirp starts or stops on a step.
            const double env = std::pow(std::sin(Pi * u), 2);
            chirp[i] = static_cast<float>(env * (osc.sine(f) + 0.12 * overtone.sine(2 * f)));
        }
        Mix::add(s, chirp, static_cast<std::ptrdiff_t>(Mix::frames(at)), static_cast<float>(rng.range(0.7, 1.0)));
        // The next chirp starts after this one's length plus a random gap of 0.03 to 0.07 s.
        at += d + rng.range(0.03, 0.07);
    }
    // Cuts the buffer to the last gap plus 10 ms, dropping the unused tail of the 0.7 s
    // allocation.
    s.resize(Mix::frames(at + 0.01));
    // Pure tones where the ear is keenest: a little lower, to sit level with the other voices.
    return Effect::finish(std::move(s), Effect::PeakDb - 2.5);
}

Samples CreatureVoices::skullClacks(int variant) {
    Rng rng(9000 + variant);
    const int clacks = 2 + rng.below(2);
    const double f = rng.range(520, 780);
    const double gap = rng.range(0.08, 0.12);
    // Room for the initial 15 ms, one gap per clack, and 80 ms for the last knock to ring out.
    Samples s(Mix::frames(0.015 + clacks * gap + 0.08), 0.0f);
    for (int c = 0; c < clacks; ++c) {
        // The jaw knocks a little lower when it closes than when it opens.
        const double fc = f * (c % 2 == 0 ? 1.0 : 0.88) * rng.range(0.97, 1.03);
        // Each clack stacks three knocks at fc, 2.3 fc and 0.5 fc, all starting at offset 0.
        Samples clack = Noise::knock(rng, fc, 30, 0.1);
        Mix::add(clack, Noise::knock(rng, fc * 2.3, 18, 0.1), 0, 0.45f);
        Mix::add(clack, Noise::knock(rng, fc * 0.5, 10, 0.1), 0, 0.6f);
        Mix::add(s, clack, static_cast<std::ptrdiff_t>(Mix::frames(0.015 + c * gap)),
                 static_cast<float>(rng.range(0.75, 1.0)));
    }
    return Effect::finish(std::move(s));
}

Samples CreatureVoices::dragonPuff(int variant) {
    Rng rng(10000 + variant);
    const double len = rng.range(0.45, 0.65);
    const double growlF = rng.range(85, 115);
    Samples s(Mix::frames(len), 0.0f);
    Biquad breath, breathLow, growlTone;
    breathLow.lowPass(2500, 0.7);
    growlTone.lowPass(600, 0.9);
    Oscillator growl;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = secondsOf(i), u = t / len;
        // The breath swells quickly and sighs away, its band rising then falling.
        const double env = std::min(1.0, t / 0.07) * std::pow(1 - u, 1.5);
        // The band-pass is reset every sample and keeps its state: its centre rises from 600 Hz to
        // 1500 Hz at u ≈ 0.36, then falls back to 600 Hz once u reaches about 0.71 and stays
        // there.
        breath.bandPass(600 + 900 * std::sin(Pi * std::min(1.0, u * 1.4)), 0.9);
        const double air = breathLow.process(breath.process(rng.noise()));
        // A low, purring growl under it, not a roar.
        const double purr = 0.6 + 0.4 * std::sin(2 * Pi * 19 * t);
        // The growl's pitch sinks by 15% over the puff.
        const double g = growlTone.process(growl.saw(growlF * (1 - 0.15 * u)));
        s[i] = static_cast<float>(env * (1.3 * air + 0.35 * purr * g));
    }
    return Effect::finish(std::move(s));
}

Samples CreatureVoices::frogCroak(int variant) {
    Rng rng(11000 + variant);
    const int croaks = 1 + rng.below(2);
    const double f0 = rng.range(95, 130);
    Samples s(Mix::frames(0.6), 0.0f);
    double at = 0.005;
    for (int c = 0; c < croaks; ++c) {
        const double d = rng.range(0.16, 0.24);
        Samples croak(Mix::frames(d));
        Oscillator buzz;
        Biquad low, mid, high;
        low.bandPass(rng.range(380, 460), 3.0);
        mid.bandPass(rng.range(1000, 1250), 4.0);
        high.lowPass(2400, 0.7);
        const double rattle = rng.range(16, 24);
        // "Rib-bit": the second croak a little higher.
        const double f = f0 * (c == 0 ? 1.0 : 1.18);
        for (std::size_t i = 0; i < croak.size(); ++i) {
            const double t = secondsOf(i), u = t / d;
            // Pitch rises 12% at mid-croak and returns by the end.
            const double pitch = f * (1 + 0.12 * std::sin(Pi * u));
            // The −π/2 phase starts each rattle pulse at zero, so the flutter opens from silence;
            // a rattle of 20 Hz gives a pulse every 50 ms.
            const double flutter = std::pow(0.5 + 0.5 * std::sin(2 * Pi * rattle * t - Pi / 2), 1.5);
            const double env = std::pow(std::sin(Pi * u), 0.6) * (0.35 + 0.65 * flutter);
            const float p = buzz.pulse(pitch, 0.18);
            croak[i] = static_cast<float>(env * high.process(1.0f * low.process(p) + 0.6f * mid.process(p)));
        }
        Mix::add(s, croak, static_cast<std::ptrdiff_t>(Mix::frames(at)), 1.0f);
        at += d + rng.range(0.04, 0.07);
    }
    // Trims the buffer to end after the final gap.
    s.resize(Mix::frames(at));
    return Effect::finish(std::move(s));
}
