#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/app/AppConfig.h"

class AppStage;
class Clock;
class Preloader;
union SDL_Event;
struct SDL_Window;

// The application layer: one window and its stage, and the event loop that drives the game.
// Each turn of the loop: window and input events, then due timers and delayed calls, then the
// decoding errors of prefetched sounds, then sound completions, then the GPU stage's frame,
// then the prefetch is told the turn has ended. Everything runs on the main thread. From create
// on, a termination request (SIGTERM, SIGINT) ends the loop, or the process if the loop does not
// come round within a few seconds.
class Application {
public:
    // Headless: SDL's offscreen video driver with OpenGL: the window exists but is never seen (tests).
    explicit Application(bool headless = false);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application alive now, or null.
    static Application* current();

    // Opens the window the configuration describes (its first window record) and makes its
    // stage. Throws std::runtime_error when there is no display or SDL cannot open the window.
    void create(const AppConfig& config);

    AppStage& stage();
    const AppConfig& config() const { return mConfig; }
    void setPreloader(std::shared_ptr<Preloader> preloader) { mPreloader = std::move(preloader); }

    // Runs the loop at the configured frame rate until the window is closed; the exit code. A
    // turn that leaves a call with no delay behind is followed by the next one at once.
    int exec();
    // One turn of the loop, at the clock's current time, without waiting.
    void turn();
    // Window and input events only (the first step of a turn).
    void pumpEvents();
    // Ends exec() after the current turn.
    void quit(int exitCode = 0);

    // The loop's time source; a RealClock unless replaced (before create).
    Clock& clock() { return *mClock; }
    void setClock(std::shared_ptr<Clock> clock);
    int frameRate() const { return mFrameRate; }

    // Why no window can be shown with this environment (getenv-like lookup), or "" when a
    // display is there. SDL must not quietly fall back to drawing nowhere.
    static std::string displayProblem(const std::function<const char*(const char*)>& getenv,
                                      const std::string& appName);

private:
    void handleEvent(const SDL_Event& event);
    int touchIdForFinger(std::int64_t fingerId);

    bool mHeadless;
    bool mVideoStarted = false;
    bool mWatchesTermination = false;
    AppConfig mConfig;
    SDL_Window* mWindow = nullptr;
    std::shared_ptr<AppStage> mStage;
    std::shared_ptr<Preloader> mPreloader;
    std::shared_ptr<Clock> mClock;
    int mFrameRate = 60;
    double mLastFrameMs = 0;
    bool mRunning = false;
    int mExitCode = 0;
    bool mMouseDown = false;
    std::map<std::int64_t, int> mFingerTouchIds;
};
