/*
 * Renders each track's notes through its voice into a buffer one song long, adds the looping
 * reverb, scales the result to RmsDb and limits its peaks to PeakDb. One Rng seeded by the song
 * feeds every voice in track-then-note order, so adding a note changes the sound of every later
 * note.
 */
#include "LoopRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Instruments.h"
#include "Limiter.h"
#include "Mix.h"
#include "Reverb.h"

Stereo LoopRenderer::render(const Song& song) {
    Stereo loop(Mix::frames(song.seconds()));
    Rng rng(song.seed);
    for (const Song::Track& track : song.tracks) {
        // Equal-power pan.
        const double angle = (track.pan + 1.0) * std::numbers::pi / 4.0;
        // Pan −1 gives angle 0 (left only), and pan 0 gives π/4, where both gains are 0.707 ×
        // gain, so the total power stays constant across the pan range.
        const auto gl = static_cast<float>(track.gain * std::cos(angle));
        const auto gr = static_cast<float>(track.gain * std::sin(angle));
        for (const Song::Note& n : track.notes) {
            const Samples s = track.voice(Instruments::frequency(n.midi),
                                          n.beats * song.secondsPerBeat(), rng);
            const auto at = static_cast<std::ptrdiff_t>(Mix::frames(n.beat * song.secondsPerBeat()));
            Mix::add(loop.left, s, at, gl * n.velocity, true);
            Mix::add(loop.right, s, at, gr * n.velocity, true);
        }
    }
    Reverb(song.reverbRoom, song.reverbDamping, song.reverbWet).processLoop(loop);

    // Bring the loop to its loudness, then hold the few peaks that would pass the ceiling.
    const double rms = std::sqrt(0.5 * (std::pow(Mix::rms(loop.left), 2) + std::pow(Mix::rms(loop.right), 2)));
    const auto gain = static_cast<float>(Mix::toGain(RmsDb) / rms);
    Mix::scale(loop.left, gain);
    Mix::scale(loop.right, gain);
    Limiter::limitLoop(loop, static_cast<float>(Mix::toGain(PeakDb)), 0.004, 0.15);
    return loop;
}
