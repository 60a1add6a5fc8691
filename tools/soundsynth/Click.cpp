#include "Click.h"

#include "Effect.h"
#include "Mix.h"
#include "Noise.h"
#include "Rng.h"

Samples Click::tick() {
    Rng rng(7000);
    // The knock starts as the fade-in ends, so the fade softens it without swallowing it.
    const auto onset = static_cast<std::ptrdiff_t>(Mix::frames(0.006));
    Samples s(Mix::frames(0.036), 0.0f);
    Mix::add(s, Noise::knock(rng, 1500, 25, 0.03), onset, 1.0f);
    Mix::add(s, Noise::knock(rng, 3900, 12, 0.03), onset, 0.25f);
    Mix::add(s, Noise::knock(rng, 620, 8, 0.03), onset, 0.6f);
    return Effect::finish(std::move(s));
}
