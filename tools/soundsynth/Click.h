#pragma once
#include "Samples.h"

// The buttons' soft wooden tick.
class Click {
public:
    static Samples tick();
};
