/*
 * Both shapes run Rng noise through a fresh band-pass Biquad; burst multiplies every filtered
 * sample by a strike envelope, while knock feeds noise only briefly and lets the filter ring.
 */
#include "Noise.h"

#include "Biquad.h"
#include "Envelope.h"
#include "Mix.h"

Samples Noise::burst(Rng& rng, double seconds, double freq, double q, double attack,
                     double tau) {
    Biquad f;
    f.bandPass(freq, q);
    Samples out(Mix::frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = f.process(rng.noise()) *
                 static_cast<float>(Envelope::strike(static_cast<double>(i) / Mix::Rate, attack, tau));
    return out;
}

Samples Noise::knock(Rng& rng, double freq, double q, double seconds) {
    Biquad f;
    f.bandPass(freq, q);
    const std::size_t click = Mix::frames(0.001);
    Samples out(Mix::frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = f.process(i < click ? rng.noise() : 0.0f);
    Envelope::fadeOut(out, 0.005);
    return out;
}
