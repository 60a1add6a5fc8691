#pragma once

// Time source of the event loop: the real one paces frames, a manual one lets tests step time.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin; never goes backwards.
    virtual double nowMs() = 0;
    // Returns once nowMs() has reached timeMs (at once if it already has).
    virtual void sleepUntil(double timeMs) = 0;
};
