/*
 * Easing curves are plain functions looked up by name. The eased ones are cubics, and
 * easeOutElastic is a decaying sine that overshoots 1 before settling.
 */
#include "platform/animation/Transitions.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

Transitions::Function Transitions::getTransition(const std::string& name) {
    if (name == "linear") return &linear;
    if (name == "easeIn") return &easeIn;
    if (name == "easeOut") return &easeOut;
    if (name == "easeInOut") return &easeInOut;
    if (name == "easeOutElastic") return &easeOutElastic;
    throw std::invalid_argument("unknown transition: " + name);
}

double Transitions::linear(double ratio) { return ratio; }

double Transitions::easeIn(double ratio) { return ratio * ratio * ratio; }

double Transitions::easeOut(double ratio) {
    double r = ratio - 1;
    return r * r * r + 1;
}

double Transitions::easeInOut(double ratio) {
    // Each half is squeezed into half the range: ratio 0.25 gives 0.5 × easeIn(0.5) = 0.0625.
    return ratio < 0.5 ? 0.5 * easeIn(ratio * 2) : 0.5 * easeOut(ratio * 2 - 1) + 0.5;
}

double Transitions::easeOutElastic(double ratio) {
    // The ends are returned exactly, because the formula alone does not give 1 at ratio 1.
    if (ratio == 0 || ratio == 1) return ratio;
    const double period = 0.3, shift = period / 4;
    return std::pow(2.0, -10 * ratio) * std::sin((ratio - shift) * (2 * std::numbers::pi) / period) + 1;
}
