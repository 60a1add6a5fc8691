#pragma once
#include <vector>

#include "Stereo.h"

// A light Schroeder reverb: parallel damped combs then series all-passes, with slightly
// different delays on the right for width.
class Reverb {
public:
    Reverb(double roomSeconds, double damping, double wet);

    // Processes a loop as if it had been playing forever: the loop goes through twice and the
    // second pass is kept, so the tail of the end rings on over the start.
    void processLoop(Stereo& loop);

private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0;
    };
    struct Channel {
        std::vector<Line> combs, allpasses;
    };

    float processSample(Channel& c, float in);
    static Channel makeChannel(int spread, double roomSeconds);

    Channel left, right;
    float feedback, damp, wet;
};
