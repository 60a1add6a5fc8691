/*
 * Converts between seconds and frames and between decibels and gain, mixes one sample vector into
 * another with optional wrap-round, and measures levels over plain sample vectors.
 */
#include "Mix.h"

#include <algorithm>
#include <cmath>

// Rounds to the nearest frame: 0.001 s gives 44.1, so 44 frames.
std::size_t Mix::frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * Rate)); }

double Mix::toGain(double dB) { return std::pow(10.0, dB / 20.0); }

void Mix::add(Samples& dst, const Samples& src, std::ptrdiff_t offset, float gain, bool wrap) {
    const auto n = static_cast<std::ptrdiff_t>(dst.size());
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::ptrdiff_t at = offset + static_cast<std::ptrdiff_t>(i);
        if (wrap) {
            // C++ % keeps the dividend's sign, so a negative result is shifted up: at −3 with n =
            // 100 lands on 97.
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        dst[static_cast<std::size_t>(at)] += gain * src[i];
    }
}

void Mix::scale(Samples& s, float gain) {
    for (float& x : s) x *= gain;
}

float Mix::peak(const Samples& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

double Mix::rms(const Samples& s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(s.size()));
}
