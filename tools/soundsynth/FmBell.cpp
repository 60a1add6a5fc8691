#include "FmBell.h"

#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Mix.h"

Samples FmBell::strike(double freq, double seconds, double ratio, double index, double tau) {
    Samples out(Mix::frames(seconds), 0.0f);
    const double w = 2.0 * std::numbers::pi * freq / Mix::Rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Mix::Rate;
        const double amp = Envelope::strike(t, 0.003, tau);
        // The brightness dies faster than the tone: a struck bell mellows.
        const double depth = index * (1.0 / 3.0 + (2.0 / 3.0) * std::exp(-t / (tau * 0.3)));
        const double mod = depth * std::sin(w * ratio * static_cast<double>(i));
        out[i] = static_cast<float>(amp * std::sin(w * static_cast<double>(i) + mod));
    }
    // No note may end on a step, even when cut short.
    Envelope::fadeOut(out, 0.02);
    return out;
}
