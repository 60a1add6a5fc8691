#pragma once
#include "platform/events/TouchPhase.h"

// What the application's loop drives: a frame each turn, and the window's input. The loop
// knows only this; the stage engine that the game hangs on is one, and registers itself while
// it lives.
class FrameClient {
public:
    FrameClient(const FrameClient&) = delete;
    FrameClient& operator=(const FrameClient&) = delete;

    // The last client made that is still alive, or null.
    static FrameClient* current();

    // Window coordinates are window pixels.
    virtual void touch(int id, TouchPhase phase, double windowX, double windowY) = 0;
    virtual void keyDown(int keyCode) = 0;
    virtual void nextFrame(double passedSeconds) = 0;

protected:
    FrameClient();
    virtual ~FrameClient();

private:
    static FrameClient* sCurrent;
};
