#include "app/OneShotTimer.h"

#include "app/Scheduler.h"

void OneShotTimer::delay(std::function<void()> fn, int ms) { Scheduler::instance().delay(std::move(fn), ms); }
