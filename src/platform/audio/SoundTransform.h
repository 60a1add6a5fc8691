#pragma once
#include <algorithm>

// Volume from 0 (silent) to 1 (as recorded); pan from -1 (left) to 1 (right).
struct SoundTransform {
    double volume = 1;
    double pan = 0;

    SoundTransform clamped() const { return SoundTransform{std::clamp(volume, 0.0, 1.0), std::clamp(pan, -1.0, 1.0)}; }
};
