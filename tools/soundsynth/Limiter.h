#pragma once
#include "Stereo.h"

// Keeps a looping stereo signal under a ceiling with smooth gain changes: the gain falls
// ahead of each peak over `attack` seconds and recovers over about `release` seconds. The
// gain curve wraps round like the loop, so the joint stays seamless.
class Limiter {
public:
    static void limitLoop(Stereo& loop, float ceiling, double attack, double release);
};
