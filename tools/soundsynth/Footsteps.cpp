#include "Footsteps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Effect.h"
#include "Mix.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Rng.h"

// Sprinkles `count` tiny grains of filtered noise over [from, to) seconds of dst.
static void crackle(Samples& dst, Rng& rng, int count, double from, double to, double freq,
                    double q, double level) {
    for (int i = 0; i < count; ++i) {
        const double at = rng.range(from, to);
        const Samples grain = Noise::burst(rng, 0.012, freq * rng.range(0.8, 1.25),
                                           q, 0.0005, rng.range(0.0015, 0.004));
        Mix::add(dst, grain, static_cast<std::ptrdiff_t>(Mix::frames(at)),
                 static_cast<float>(level * rng.range(0.4, 1.0)));
    }
}

// Rounds off the top end: steps are heard all game long and must never hiss.
static void soften(Samples& s, double cutoff) {
    Biquad lp;
    lp.lowPass(cutoff, 0.7);
    for (float& x : s) x = lp.process(x);
}

Samples Footsteps::paper(int variant) {
    Rng rng(1000 + variant);
    const double len = rng.range(0.10, 0.16);
    // A soft brush of the sole on the page, then the paper's crackle.
    Samples s = Noise::burst(rng, len, rng.range(2800, 4200), 0.9, 0.006,
                             rng.range(0.025, 0.04));
    Mix::add(s, Noise::burst(rng, len, rng.range(160, 240), 1.2, 0.004, 0.02),
             0, 0.8f);
    crackle(s, rng, 4 + rng.below(4), 0.005, len * 0.6, 5000, 2.0, 0.5);
    soften(s, 8000);
    return Effect::finish(std::move(s));
}

Samples Footsteps::stoneAndEmbers(int variant) {
    Rng rng(2000 + variant);
    const double len = rng.range(0.16, 0.21);
    // Low, thuddy stone.
    Samples s = Noise::burst(rng, len, rng.range(130, 190), 1.6, 0.004,
                             rng.range(0.03, 0.045));
    Mix::add(s, Noise::burst(rng, len, rng.range(1200, 1700), 1.5, 0.002, 0.012),
             0, 0.25f);
    // A few embers crackling after the step.
    crackle(s, rng, 2 + rng.below(3), 0.03, len * 0.7, 4500, 3.0, 0.3);
    return Effect::finish(std::move(s));
}

Samples Footsteps::mossAndLeaves(int variant) {
    Rng rng(3000 + variant);
    const double len = rng.range(0.14, 0.19);
    // A soft cushion of moss under dry leaves.
    Samples s = Noise::burst(rng, len, rng.range(350, 500), 1.0, 0.01, 0.035);
    crackle(s, rng, 10 + rng.below(6), 0.004, len * 0.65, rng.range(2400, 3400), 1.5, 0.5);
    soften(s, 6000);
    return Effect::finish(std::move(s));
}

Samples Footsteps::gravelAndBones(int variant) {
    Rng rng(4000 + variant);
    const double len = rng.range(0.13, 0.2);
    // The crunch under the foot, then sharp little pebbles.
    Samples s = Noise::burst(rng, len, rng.range(220, 320), 1.4, 0.003, 0.025);
    crackle(s, rng, 10 + rng.below(10), 0.002, 0.07, rng.range(2500, 3800), 3.0, 1.2);
    // Every other step also knocks a small dry bone.
    if (variant % 2 == 1) {
        const double f = rng.range(750, 1100);
        Samples bone = Noise::knock(rng, f, 14, 0.05);
        Mix::add(bone, Noise::knock(rng, f * 2.7, 10, 0.05), 0, 0.4f);
        Mix::add(s, bone, static_cast<std::ptrdiff_t>(Mix::frames(rng.range(0.01, 0.05))), 2.5f);
    }
    return Effect::finish(std::move(s));
}

Samples Footsteps::mud(int variant) {
    Rng rng(5000 + variant);
    const double len = rng.range(0.18, 0.23);
    Samples s(Mix::frames(len), 0.0f);
    // A wet low blob whose pitch sinks as the foot presses in...
    Oscillator blob;
    const double f0 = rng.range(170, 230);
    Biquad squelch;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Mix::Rate;
        const double f = f0 * (0.55 + 0.45 * std::exp(-t / 0.05));
        const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.06);
        // ...and a sucking squelch sweeping down through a narrow band.
        squelch.bandPass(1400 * std::exp(-t / 0.05) + 300, 4.0);
        s[i] = static_cast<float>(env * (0.8 * blob.sine(f) + 1.6 * squelch.process(rng.noise())));
    }
    // A small bubble pops as the foot lifts.
    Oscillator pop;
    const auto at = Mix::frames(rng.range(0.09, 0.13));
    const double pf = rng.range(500, 750);
    for (std::size_t i = 0; i < Mix::frames(0.03) && at + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Mix::Rate;
        s[at + i] += static_cast<float>(0.35 * std::sin(std::numbers::pi * t / 0.03) * pop.sine(pf * (1 + 8 * t)));
    }
    soften(s, 2500);
    return Effect::finish(std::move(s));
}
