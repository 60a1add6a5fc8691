#include "platform/app/Application.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/app/AppStage.h"
#include "platform/app/AssetPrefetch.h"
#include "platform/app/FrameClient.h"
#include "platform/time/RealClock.h"
#include "platform/time/Scheduler.h"
#include "platform/audio/SoundBackend.h"

static Application* sCurrent = nullptr;

// The video system and the GL driver are taken once more, here, and never given back: unloading
// them as the last window closes gains nothing at exit, and what the driver leaves behind would
// then come from a module that the leak checker can no longer name.
static void keepGraphicsLoaded(bool gl) {
    static const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    static const bool driver = gl && video && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driver;
}

// A termination request (SIGTERM, SIGINT) ends the loop after its turn, cleanly. A loop that
// does not come round in time (a long load, a stall) is ended by the signal's own action: the
// game must never outlive the request. SDL leaves a handler that is already there alone.
namespace {
constexpr unsigned kTerminationGraceSeconds = 3;
volatile std::sig_atomic_t sTerminationSignal = 0;

void endByTheSignal(int) {
    const int signal = sTerminationSignal;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTermination(int signal) {
    // A second request does not wait.
    if (sTerminationSignal != 0) endByTheSignal(signal);
    sTerminationSignal = signal;
    alarm(kTerminationGraceSeconds);
}

void watchTermination(bool on) {
    sTerminationSignal = 0;
    alarm(0);
    for (int signal : {SIGTERM, SIGINT}) std::signal(signal, on ? &onTermination : SIG_DFL);
    std::signal(SIGALRM, on ? &endByTheSignal : SIG_DFL);
}
}  // namespace

// The mouse is touch 0; fingers get 1, 2, ... while they are down.
static constexpr int kMouseTouchId = 0;

Application::Application(bool headless) : mHeadless(headless), mClock(std::make_shared<RealClock>()) {
    sCurrent = this;
    Scheduler::instance().setClock(mClock.get());
}

Application::~Application() {
    Scheduler& scheduler = Scheduler::instance();
    scheduler.clear();
    scheduler.setClock(nullptr);
    mPreloader.reset();
    // The display list (and the engine the game hangs on it) goes before its window.
    mStage.reset();
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (sCurrent == this) sCurrent = nullptr;
    if (mWatchesTermination) watchTermination(false);
}

Application* Application::current() { return sCurrent; }

void Application::setClock(std::shared_ptr<Clock> clock) {
    mClock = std::move(clock);
    Scheduler::instance().setClock(mClock.get());
    mLastFrameMs = mClock->nowMs();
}

AppStage& Application::stage() {
    if (!mStage) throw std::logic_error("Application::stage before create");
    return *mStage;
}

std::string Application::displayProblem(const std::function<const char*(const char*)>& getenv,
                                         const std::string& appName) {
    auto isSet = [&](const char* name) {
        const char* value = getenv(name);
        return value && *value;
    };
    // An explicit video driver is the user's choice: SDL will tell if it fails.
    if (isSet("SDL_VIDEODRIVER") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return "";
    return "no display: " + appName + " needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

void Application::create(const AppConfig& config) {
    mConfig = config;
    const WindowConfig window = config.windows.empty() ? WindowConfig{} : config.windows.front();
    mFrameRate = config.fps > 0 ? config.fps : 60;

    const std::string appName = config.name.empty() ? "this program" : config.name;
    if (mHeadless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    } else if (std::string problem = displayProblem(&std::getenv, appName); !problem.empty()) {
        throw std::runtime_error(problem);
    }
    watchTermination(true);
    mWatchesTermination = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    mVideoStarted = true;
    keepGraphicsLoaded(window.hardware);
    if (!mHeadless && !std::getenv("SDL_VIDEODRIVER")) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
            throw std::runtime_error("no display: " + appName + " needs a graphical session (SDL found only its \"" +
                                     driver + "\" driver)");
    }

    Uint32 flags = 0;
    if (window.hardware) {
        flags |= SDL_WINDOW_OPENGL;
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, window.stencilBuffer ? 8 : 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, window.depthBuffer ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, window.antialiasing > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, window.antialiasing > 0 ? window.antialiasing : 0);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, window.vsync ? "1" : "0");
    // Under a window manager the click that gives the window its focus is a child's tap like
    // any other: SDL would drop it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (window.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (window.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (window.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (window.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (window.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Offscreen windows are never seen; a hidden one would not take the full-screen size.
    if (!mHeadless && window.hidden.value_or(false)) flags |= SDL_WINDOW_HIDDEN;
    if (window.maximized.value_or(false)) flags |= SDL_WINDOW_MAXIMIZED;
    if (window.minimized.value_or(false)) flags |= SDL_WINDOW_MINIMIZED;
    const int x = window.x.value_or(static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(window.display)));
    const int y = window.y.value_or(static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(window.display)));

    mWindow = SDL_CreateWindow(window.title.c_str(), x, y, window.width, window.height, flags);
    if (!mWindow) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    mStage = std::make_shared<AppStage>(
        mWindow, window.background,
        window.fullscreen ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
    mLastFrameMs = mClock->nowMs();
}

int Application::exec() {
    mRunning = true;
    const double frameMs = 1000.0 / mFrameRate;
    double next = mClock->nowMs();
    while (mRunning) {
        turn();
        if (!mRunning) break;
        // A call left with no delay runs on the next turn, at once: the start-up hands over
        // from step to step that way and would otherwise wait a frame at each.
        if (Scheduler::instance().hasCallDueBy(mClock->nowMs())) continue;
        next += frameMs;
        // After a long stall, start counting afresh instead of racing to catch up.
        const double now = mClock->nowMs();
        if (now - next > frameMs) next = now;
        mClock->sleepUntil(next);
    }
    return mExitCode;
}

void Application::quit(int exitCode) {
    mExitCode = exitCode;
    mRunning = false;
}

void Application::turn() {
    Scheduler& scheduler = Scheduler::instance();
    scheduler.beginTurn();
    pumpEvents();
    // Window systems do not all announce every size change (full-screen switches): look.
    if (mStage) mStage->updateSize();
    const double now = mClock->nowMs();
    scheduler.runDue(now);
    // A sound handed out while it was still decoding and that failed stops the program here,
    // as a read that decoded it at once would have.
    if (AssetPrefetch* prefetch = AssetPrefetch::current()) prefetch->raiseSoundErrors();
    SoundBackend::deliverCompletions();
    if (FrameClient* client = FrameClient::current()) client->nextFrame((now - mLastFrameMs) / 1000.0);
    mLastFrameMs = now;
    if (AssetPrefetch* prefetch = AssetPrefetch::current()) prefetch->turnEnded();
}

void Application::pumpEvents() {
    if (sTerminationSignal != 0) quit(0);
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

int Application::touchIdForFinger(std::int64_t fingerId) {
    auto found = mFingerTouchIds.find(fingerId);
    if (found != mFingerTouchIds.end()) return found->second;
    int id = kMouseTouchId + 1;
    while (std::any_of(mFingerTouchIds.begin(), mFingerTouchIds.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    mFingerTouchIds[fingerId] = id;
    return id;
}

void Application::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit(0);
            return;
        case SDL_WINDOWEVENT:
            if (mStage && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                           event.window.event == SDL_WINDOWEVENT_RESIZED))
                mStage->updateSize();
            return;
        default:
            break;
    }

    FrameClient* client = FrameClient::current();
    if (!client) return;
    switch (event.type) {
        // Mouse events that SDL makes up from touches are ignored: the fingers come themselves.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            mMouseDown = true;
            client->touch(kMouseTouchId, TouchPhase::Began, event.button.x, event.button.y);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            client->touch(kMouseTouchId, mMouseDown ? TouchPhase::Moved : TouchPhase::Hover, event.motion.x,
                          event.motion.y);
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mMouseDown)
                return;
            mMouseDown = false;
            client->touch(kMouseTouchId, TouchPhase::Ended, event.button.x, event.button.y);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const double x = event.tfinger.x * stage().stageWidth();
            const double y = event.tfinger.y * stage().stageHeight();
            const int id = touchIdForFinger(event.tfinger.fingerId);
            if (event.type == SDL_FINGERUP) mFingerTouchIds.erase(event.tfinger.fingerId);
            const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            client->touch(id, phase, x, y);
            return;
        }
        case SDL_KEYDOWN:
            // A held key is one press.
            if (!event.key.repeat) client->keyDown(event.key.keysym.sym);
            return;
        default:
            return;
    }
}
