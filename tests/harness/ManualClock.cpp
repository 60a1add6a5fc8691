/*
 * Time only moves forward: earlier targets and non-positive steps are ignored.
 */
#include "harness/ManualClock.h"

void ManualClock::sleepUntil(double timeMs) {
    if (timeMs > mNow) mNow = timeMs;
}

void ManualClock::advance(double ms) {
    if (ms > 0) mNow += ms;
}
