#pragma once
#include <cstdint>

#include "platform/time/Clock.h"

// The machine's monotonic clock (SDL performance counter); sleeps with SDL_Delay.
class RealClock : public Clock {
public:
    RealClock();
    double nowMs() override;
    void sleepUntil(double timeMs) override;

private:
    std::uint64_t mOrigin;
    double mTicksPerMs;
};
