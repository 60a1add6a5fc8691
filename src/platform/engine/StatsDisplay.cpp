/*
 * Builds a translucent black panel holding a left-aligned text field. It refreshes the frame rate,
 * draw-call and memory lines at most every half second, averaging the frames over the elapsed
 * time.
 */
#include "platform/engine/StatsDisplay.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/display/Quad.h"
#include "platform/display/TextField.h"

namespace {
constexpr double kRefreshSeconds = 0.5;
}

StatsDisplay::StatsDisplay()
    : mBackground(std::make_shared<Quad>(120, 70, 0x000000)),
      mText(std::make_shared<TextField>(110, 70, "", "", 16, 0xFFFFFF)) {
    mBackground->setAlpha(0.7);
    mText->setX(6);
    mText->setHAlign("left");
    mText->setVAlign("center");
    addChild(mBackground);
    addChild(mText);
    setTouchable(false);
    // Empty text forces a refresh, so the panel shows FPS 0.0 right away.
    update(0, 0);
}

double StatsDisplay::residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // statm's second field is resident pages. For example, 2560 pages of 4096 bytes gives 10.0 MB.
    if (!(statm >> pages >> resident))
        return 0;
    return static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

void StatsDisplay::update(double passedTime, int drawCalls) {
    mElapsed += passedTime;
    ++mFrames;
    // For example, 30 frames over 0.5 s shows 60.0. The draw-call figure is the count from the
    // refresh frame only.
    if (mElapsed < kRefreshSeconds && !mText->text().empty())
        return;
    const double fps = mElapsed > 0 ? mFrames / mElapsed : 0;
    char line[96];
    std::snprintf(line, sizeof line, "FPS: %.1f\nDRW: %d\nMEM: %.1f", fps, drawCalls, residentMegabytes());
    mText->setText(line);
    mElapsed = 0;
    mFrames = 0;
}
