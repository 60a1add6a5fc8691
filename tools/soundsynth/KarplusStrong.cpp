#include "KarplusStrong.h"

#include <cmath>

#include "Biquad.h"
#include "Envelope.h"
#include "Mix.h"

Samples KarplusStrong::pluck(double freq, double seconds, double brightness, double sustain,
                             Rng& rng) {
    Samples out(Mix::frames(seconds), 0.0f);
    // Delay of period minus the averaging filter's half-sample delay; the fraction goes to a
    // first-order all-pass so high notes stay in tune.
    const double period = Mix::Rate / freq - 0.5;
    const auto length = static_cast<std::size_t>(std::floor(period));
    const double frac = period - static_cast<double>(length);
    const double apC = (1.0 - frac) / (1.0 + frac);
    Samples line(length, 0.0f);

    // The pluck: noise softened by a low-pass whose cut-off follows the brightness.
    Biquad tone;
    tone.lowPass(freq * (1.0 + 30.0 * brightness * brightness), 0.7);
    for (float& x : line) x = tone.process(rng.noise());
    double mean = 0;
    for (float x : line) mean += x;
    mean /= static_cast<double>(length);
    for (float& x : line) x -= static_cast<float>(mean);

    // Loss per trip round the loop so that the string decays by 60 dB in `sustain` seconds.
    const double loss = std::pow(10.0, -3.0 / (sustain * freq));
    float prev = 0, apIn = 0, apOut = 0;
    std::size_t pos = 0;
    for (float& o : out) {
        const float cur = line[pos];
        const float avg = 0.5f * (cur + prev);
        prev = cur;
        const float ap = static_cast<float>(apC * avg + apIn - apC * apOut);
        apIn = avg;
        apOut = ap;
        line[pos] = static_cast<float>(ap * loss);
        o = cur;
        pos = (pos + 1) % length;
    }
    // A few milliseconds of rise keep the pick from clicking.
    Envelope::fadeIn(out, 0.003);
    Envelope::fadeOut(out, 0.02);
    return out;
}
