#include "Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "Mix.h"

void Limiter::limitLoop(Stereo& loop, float ceiling, double attack, double release) {
    const std::size_t n = loop.frames();
    const std::size_t w = std::max<std::size_t>(1, std::min(Mix::frames(attack), n));
    if (n == 0) return;
    auto need = [&](std::size_t i) {
        i %= n;
        const float p = std::max(std::fabs(loop.left[i]), std::fabs(loop.right[i]));
        return p > ceiling ? ceiling / p : 1.0f;
    };

    // held[j] = the smallest gain needed in [j, j + w): a sliding minimum looking ahead.
    std::vector<float> held(n);
    std::deque<std::size_t> window;
    for (std::size_t k = 0; k + 1 < n + w; ++k) {
        while (!window.empty() && need(window.back()) >= need(k)) window.pop_back();
        window.push_back(k);
        if (k + 1 >= w) {
            const std::size_t j = k + 1 - w;
            while (window.front() < j) window.pop_front();
            held[j] = need(window.front());
        }
    }
    // Averaging w held values ending at i never exceeds what sample i needs, and ramps smoothly.
    std::vector<float> gain(n);
    double sum = 0;
    for (std::size_t k = 0; k < w; ++k) sum += held[(n - w + k) % n];
    for (std::size_t i = 0; i < n; ++i) {
        sum += held[i] - held[(i + n - w) % n];
        gain[i] = static_cast<float>(sum / static_cast<double>(w));
    }

    // Slow recovery; two rounds so the start of the loop follows on from its end.
    const double rc = 1.0 - std::exp(-1.0 / (release * Mix::Rate));
    double g = 1.0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            g = std::min<double>(gain[i], g + (1.0 - g) * rc);
            if (pass == 1) gain[i] = static_cast<float>(g);
        }
    for (std::size_t i = 0; i < n; ++i) {
        loop.left[i] *= gain[i];
        loop.right[i] *= gain[i];
    }
}
