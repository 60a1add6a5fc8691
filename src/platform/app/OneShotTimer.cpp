/*
 * Passes a non-empty callback to the Scheduler to run once after ms.
 */
#include "platform/app/OneShotTimer.h"

#include "platform/app/Scheduler.h"

void OneShotTimer::delay(Callback<> fn, int ms) {
    if (fn) Scheduler::instance().delay([fn = std::move(fn)] { fn(); }, ms);
}
