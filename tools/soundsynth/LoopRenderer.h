#pragma once
#include "Song.h"
#include "Stereo.h"

// Plays a song into a seamless loop: notes ringing past the end and the reverb's tail wrap
// round to the start, then the loop is levelled for background music.
class LoopRenderer {
public:
    static constexpr double RmsDb = -12.0;
    static constexpr double PeakDb = -2.5;  // ceiling, with room for the codec

    static Stereo render(const Song& song);
};
