#pragma once
#include "platform/time/Clock.h"

// A clock that moves only when told to: tests decide how much time passes between turns.
class ManualClock : public Clock {
public:
    double nowMs() override { return mNow; }
    // Jumps forward to timeMs; sleeping never blocks.
    void sleepUntil(double timeMs) override;
    void advance(double ms);

private:
    double mNow = 0;
};
