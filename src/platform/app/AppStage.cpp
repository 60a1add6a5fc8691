#include "platform/app/AppStage.h"

#include <SDL.h>
// Last: with X11 it brings in Xlib and its macros.
#include <SDL_syswm.h>

namespace {

// The client size the window system gave the window, when SDL can say which window that is.
bool nativeSize([[maybe_unused]] SDL_Window* window, [[maybe_unused]] int& width, [[maybe_unused]] int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        width = attributes.width;
        height = attributes.height;
        return true;
    }
#endif
    return false;
}

}  // namespace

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
    // SDL takes the desktop's size at once and waits a moment for the window manager to follow.
    // With none (a kiosk, a bare X server) the window keeps its size: SDL is put back in step
    // with it, or everything would be drawn for a screen the window does not have.
    int width = 0;
    int height = 0;
    if (fullScreen && nativeSize(mWindow, width, height) && (width != stageWidth() || height != stageHeight())) {
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_SetWindowSize(mWindow, width, height);
        return;
    }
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
