#pragma once

// A sound decoded by a backend into the form it plays from.
class SoundClip {
public:
    virtual ~SoundClip() = default;
    double lengthMs = 0;
};
