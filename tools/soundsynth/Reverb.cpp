/*
 * Six damped feedback combs run in parallel and are averaged, then the result passes through four
 * all-passes in series; the right channel's lines are 23 samples longer. Both channels take the
 * same mono mix, and their output is added to the dry signal at the wet level.
 */
#include "Reverb.h"

#include "Mix.h"

static constexpr int CombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
static constexpr int AllpassDelays[] = {556, 441, 341, 225};

Reverb::Channel Reverb::makeChannel(int spread, double roomSeconds) {
    Channel c;
    // Delays are tuned for a mid-sized room; roomSeconds scales them.
    const double scale = roomSeconds / 0.03;
    for (int d : CombDelays)
        c.combs.push_back({std::vector<float>(static_cast<std::size_t>(d * scale) + spread, 0.0f)});
    for (int d : AllpassDelays)
        c.allpasses.push_back({std::vector<float>(static_cast<std::size_t>(d) + spread, 0.0f)});
    return c;
}

Reverb::Reverb(double roomSeconds, double damping, double wetLevel)
    : left(makeChannel(0, roomSeconds)),
      right(makeChannel(23, roomSeconds)),
      feedback(0.84f),
      damp(static_cast<float>(damping)),
      wet(static_cast<float>(wetLevel)) {}

float Reverb::processSample(Channel& c, float in) {
    float out = 0;
    for (Line& l : c.combs) {
        const float y = l.buf[l.pos];
        // One-pole low-pass inside each comb's feedback: a higher damp dulls the echoes sooner.
        l.store = y * (1.0f - damp) + l.store * damp;
        l.buf[l.pos] = in + l.store * feedback;
        l.pos = (l.pos + 1) % l.buf.size();
        out += y;
    }
    out /= static_cast<float>(c.combs.size());
    for (Line& l : c.allpasses) {
        const float b = l.buf[l.pos];
        l.buf[l.pos] = out + b * 0.5f;
        l.pos = (l.pos + 1) % l.buf.size();
        out = b - out;
    }
    return out;
}

void Reverb::processLoop(Stereo& loop) {
    const std::size_t n = loop.frames();
    // The first pass only fills the delay lines from the loop itself, so the kept second pass
    // already carries the tail of the loop's end.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const float mono = 0.5f * (loop.left[i] + loop.right[i]);
            const float l = processSample(left, mono);
            const float r = processSample(right, mono);
            if (pass == 1) {
                loop.left[i] += wet * l;
                loop.right[i] += wet * r;
            }
        }
    }
}
