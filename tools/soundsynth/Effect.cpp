/*
 * Levels a body into a finished effect: removes the DC offset, fades both ends, scales the peak to
 * peakDb, then centres the result between equal runs of silence.
 */
#include "Effect.h"

#include "Envelope.h"
#include "Mix.h"

Samples Effect::finish(Samples body, double peakDb) {
    // Remove any offset first so the fades do not leave a step.
    double mean = 0;
    for (float x : body) mean += x;
    if (!body.empty()) mean /= static_cast<double>(body.size());
    for (float& x : body) x -= static_cast<float>(mean);

    Envelope::fadeIn(body, FadeSeconds);
    Envelope::fadeOut(body, FadeSeconds);
    const float p = Mix::peak(body);
    // A silent or empty body has peak 0 and is left unscaled.
    if (p > 0) Mix::scale(body, static_cast<float>(Mix::toGain(peakDb) / p));

    const std::size_t pad = Mix::frames(SilenceSeconds);
    Samples out(body.size() + 2 * pad, 0.0f);
    Mix::add(out, body, static_cast<std::ptrdiff_t>(pad), 1.0f);
    return out;
}
