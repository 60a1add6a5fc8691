#pragma once
#include "platform/display/Sprite.h"

class Quad;
class TextField;

// The frame-statistics overlay: frames per second, draw calls and resident memory in MB,
// refreshed twice a second. The engine draws it over the stage's top-left corner; it is never
// part of the stage's tree, so it takes no touch.
class StatsDisplay : public Sprite {
public:
    StatsDisplay();
    // One frame has passed; drawCalls is the last frame's count.
    void update(double passedTime, int drawCalls);
    const TextField& textField() const { return *mText; }

    // Resident memory of this process, from /proc/self/statm; 0 when it cannot be read.
    static double residentMegabytes();

private:
    std::shared_ptr<Quad> mBackground;
    std::shared_ptr<TextField> mText;
    double mElapsed = 0;
    int mFrames = 0;
};
