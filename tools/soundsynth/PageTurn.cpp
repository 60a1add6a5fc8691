#include "PageTurn.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Effect.h"
#include "Mix.h"
#include "Noise.h"
#include "Rng.h"

Samples PageTurn::turn(int variant) {
    Rng rng(6000 + variant);
    const double swish = rng.range(0.42, 0.52);
    const double len = swish + 0.13;
    Samples s(Mix::frames(len), 0.0f);
    const double low = rng.range(500, 700), high = rng.range(3200, 4200);
    Biquad band, air, soft;
    air.highPass(6000, 0.7);
    soft.lowPass(9000, 0.7);
    for (std::size_t i = 0; i < Mix::frames(swish); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(Mix::frames(swish));
        // The band climbs as the page lifts and falls back as it lands.
        const double sweep = std::sin(std::numbers::pi * std::pow(u, 0.8));
        band.bandPass(low + (high - low) * sweep, 1.3);
        const double env = std::pow(std::sin(std::numbers::pi * u), 1.5);
        const float n = rng.noise();
        // A breath of air on top, rounded off so the swish never hisses.
        s[i] = static_cast<float>(env * soft.process(band.process(n) + 0.06f * static_cast<float>(sweep) * air.process(n)));
    }
    // Paper crinkles while the page is in the air.
    for (int i = 0; i < 6 + rng.below(5); ++i) {
        const Samples grain = Noise::burst(rng, 0.015, rng.range(2500, 5000),
                                           2.5, 0.0008, 0.003);
        Mix::add(s, grain, static_cast<std::ptrdiff_t>(Mix::frames(rng.range(0.08, swish * 0.8))),
                 static_cast<float>(rng.range(0.1, 0.3)));
    }
    // The soft flap of the page landing.
    const auto landing = static_cast<std::ptrdiff_t>(Mix::frames(swish - 0.04));
    Mix::add(s, Noise::burst(rng, 0.12, rng.range(140, 200), 1.2, 0.004, 0.025),
             landing, 2.5f);
    Mix::add(s, Noise::burst(rng, 0.06, 1200, 0.8, 0.002, 0.01), landing,
             0.4f);
    return Effect::finish(std::move(s));
}
