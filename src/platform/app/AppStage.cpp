#include "app/AppStage.h"

#include <SDL.h>

AppStage::AppStage(SDL_Window* window, std::uint32_t backgroundColor, StageDisplayState displayState)
    : mWindow(window), mBackgroundColor(backgroundColor), mDisplayState(displayState) {
    SDL_GetWindowSize(mWindow, &mWidth, &mHeight);
}

void AppStage::setDisplayState(StageDisplayState state) {
    mDisplayState = state;
    SDL_SetWindowFullscreen(mWindow, state == StageDisplayState::NORMAL ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateSize();
}

void AppStage::handleError(std::exception_ptr error) {
    if (!hasEventListener("uncaughtError")) std::rethrow_exception(error);
    dispatchEventWith("uncaughtError", false, error);
}

void AppStage::updateSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(mWindow, &width, &height);
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    dispatchEventWith("resize");
}
