#include "platform/time/RealClock.h"

#include <SDL.h>

RealClock::RealClock()
    : mOrigin(SDL_GetPerformanceCounter()),
      mTicksPerMs(static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0) {}

double RealClock::nowMs() { return static_cast<double>(SDL_GetPerformanceCounter() - mOrigin) / mTicksPerMs; }

void RealClock::sleepUntil(double timeMs) {
    // SDL_Delay can oversleep by a scheduler slice: sleep the whole milliseconds, then the
    // last fraction is short enough to ignore.
    double left = timeMs - nowMs();
    if (left >= 1.0) SDL_Delay(static_cast<Uint32>(left));
}
