#pragma once
#include "platform/events/Callback.h"

class OneShotTimer {
public:
    // Runs fn once from the event loop after at least ms milliseconds; with 0 on a later turn,
    // never inside the caller. Main thread only.
    static void delay(Callback<> fn, int ms);
};
