#pragma once
#include <cstdint>
#include <exception>

#include "platform/app/AppDisplayObjectContainer.h"
#include "platform/app/StageDisplayState.h"

struct SDL_Window;

// The stage of one window: the root of its display list, its client size and display state.
// Dispatches "resize" from the event loop after every change of the client size, full-screen
// switches included.
class AppStage : public AppDisplayObjectContainer {
public:
    AppStage(SDL_Window* window, std::uint32_t backgroundColor, StageDisplayState displayState);

    AppStage* stage() override { return this; }

    SDL_Window* window() const { return mWindow; }
    // 0xRRGGBB, the colour around and behind what is drawn.
    std::uint32_t backgroundColor() const { return mBackgroundColor; }

    // Client size in pixels, as the window has it now (even before its "resize" has come).
    int stageWidth() const;
    int stageHeight() const;

    StageDisplayState displayState() const { return mDisplayState; }
    // Both full-screen states fill the desktop where the window system lets them; where it does
    // not (no window manager), the window keeps its size. The caller reads the new size at
    // once; the "resize" follows on the loop's next turn, after the caller is done.
    void setDisplayState(StageDisplayState state);

    // Dispatches "uncaughtError" with the error as data; with nobody listening, throws it again.
    void handleError(std::exception_ptr error);

    // Dispatches "resize" if the client size differs from the one last reported (the loop
    // calls this every turn).
    void updateSize();

private:
    SDL_Window* mWindow;
    std::uint32_t mBackgroundColor;
    StageDisplayState mDisplayState;
    int mReportedWidth = 0;
    int mReportedHeight = 0;
    int mWindowedWidth = 0;  // the size to return to from full screen
    int mWindowedHeight = 0;
};
