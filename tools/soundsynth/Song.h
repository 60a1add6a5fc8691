#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Rng.h"
#include "Samples.h"

// A looping piece of music written as notes on a beat grid.
struct Song {
    struct Note {
        double beat;   // start, from the top of the loop
        double beats;  // held for
        int midi;
        float velocity;
    };
    struct Track {
        std::function<Samples(double freq, double held, Rng& rng)> voice;
        float gain;
        float pan;  // -1 left .. 1 right
        std::vector<Note> notes;
    };

    double bpm;
    int beatsPerBar;
    int bars;
    std::uint64_t seed;
    double reverbRoom, reverbDamping, reverbWet;
    std::vector<Track> tracks;

    double secondsPerBeat() const { return 60.0 / bpm; }
    double seconds() const { return bars * beatsPerBar * secondsPerBeat(); }
};
