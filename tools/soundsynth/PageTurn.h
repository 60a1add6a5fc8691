#pragma once
#include "Samples.h"

// A page lifting and turning: a swish sweeping through a band, ending on a soft flap.
class PageTurn {
public:
    static Samples turn(int variant);
};
