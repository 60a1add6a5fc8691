/*
 * Forwards a non-empty callback to the Scheduler singleton's delay.
 */
#include "platform/time/OneShotTimer.h"

#include "platform/time/Scheduler.h"

void OneShotTimer::delay(Callback<> fn, int ms) {
    if (fn) Scheduler::instance().delay([fn = std::move(fn)] { fn(); }, ms);
}
