#pragma once
#include "Samples.h"

// The hero's steps: one short burst per step, each numbered variant its own seed, length and
// pitch so a walk never sounds like a loop.
class Footsteps {
public:
    static Samples paper(int variant);
    static Samples stoneAndEmbers(int variant);
    static Samples mossAndLeaves(int variant);
    static Samples gravelAndBones(int variant);
    static Samples mud(int variant);
};
