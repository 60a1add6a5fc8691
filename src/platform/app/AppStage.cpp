#include "app/AppStage.h"

#include <SDL.h>

AppStage::AppStage(SDL_Window* window, std::uint32_t backgroundColor, StageDisplayState displayState)
    : mWindow(window), mBackgroundColor(backgroundColor), mDisplayState(displayState) {
    SDL_GetWindowSize(mWindow, &mReportedWidth, &mReportedHeight);
}

int AppStage::stageWidth() const {
    int width = 0;
    SDL_GetWindowSize(mWindow, &width, nullptr);
    return width;
}

int AppStage::stageHeight() const {
    int height = 0;
    SDL_GetWindowSize(mWindow, nullptr, &height);
    return height;
}

void AppStage::setDisplayState(StageDisplayState state) {
    const bool wasFullScreen = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!wasFullScreen) SDL_GetWindowSize(mWindow, &mWindowedWidth, &mWindowedHeight);
    mDisplayState = state;
    const bool fullScreen = state != StageDisplayState::NORMAL;
    SDL_SetWindowFullscreen(mWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Window managers give the windowed size back by themselves; SDL's offscreen driver does not.
    if (wasFullScreen && !fullScreen && mWindowedWidth > 0) SDL_SetWindowSize(mWindow, mWindowedWidth, mWindowedHeight);
}

void AppStage::handleError(std::exception_ptr error) {
    if (!hasEventListener("uncaughtError")) std::rethrow_exception(error);
    dispatchEventWith("uncaughtError", false, error);
}

void AppStage::updateSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(mWindow, &width, &height);
    if (width == mReportedWidth && height == mReportedHeight) return;
    mReportedWidth = width;
    mReportedHeight = height;
    dispatchEventWith("resize");
}
