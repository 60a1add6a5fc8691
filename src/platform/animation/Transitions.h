#pragma once
#include <string>

// Easing curves by name: each maps a time ratio in [0, 1] to a progress (0 at 0, 1 at 1).
class Transitions {
public:
    using Function = double (*)(double ratio);

    // "linear", "easeIn", "easeOut", "easeInOut", "easeOutElastic"; another name throws
    // std::invalid_argument.
    static Function getTransition(const std::string& name);

    static double linear(double ratio);
    static double easeIn(double ratio);
    static double easeOut(double ratio);
    static double easeInOut(double ratio);
    static double easeOutElastic(double ratio);
};
