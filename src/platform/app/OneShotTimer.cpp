#include "app/OneShotTimer.h"

#include "app/Scheduler.h"

void OneShotTimer::delay(Callback<> fn, int ms) {
    if (fn) Scheduler::instance().delay([fn = std::move(fn)] { fn(); }, ms);
}
