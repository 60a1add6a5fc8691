// The window on a real X server (Xvfb), without and with a window manager: once a full-screen
// switch is over, the stage's size and the size SDL draws for are the window's real size; and
// the tap that gives the window its focus back reaches the game.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/AppConfig.h"
#include "platform/app/AppStage.h"
#include "platform/app/Application.h"
#include "platform/app/FrameClient.h"

// Last: it brings in Xlib and its macros.
#include <SDL.h>
#include <SDL_syswm.h>

extern char** environ;

namespace {

// A program of the machine, run in the background until the object goes.
class Background {
public:
    explicit Background(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&mPid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) mPid = -1;
    }
    ~Background() {
        if (mPid <= 0) return;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    bool started() const { return mPid > 0; }

private:
    pid_t mPid = -1;
};

class FullScreenTest : public ::testing::Test {
protected:
    // Starts Xvfb on a free display and points DISPLAY at it; false if there is no Xvfb.
    bool startServer() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        mServer = std::make_unique<Background>(std::vector<std::string>{
            "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        close(fds[1]);
        std::string number;
        char c = 0;
        while (mServer->started() && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    // Starts openbox and waits until it manages windows; false if there is none. A window
    // mapped while it starts up can be missed and never shown: a probe window is mapped until
    // the manager takes it into a frame of its own.
    bool startWindowManager() {
        mWindowManager = std::make_unique<Background>(std::vector<std::string>{"openbox"});
        if (!mWindowManager->started()) return false;
        Display* display = XOpenDisplay(nullptr);
        if (!display) return false;
        const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XSelectInput(display, probe, StructureNotifyMask);
        bool managed = false;
        for (int attempt = 0; attempt < 50 && !managed; ++attempt) {
            XUnmapWindow(display, probe);
            XMapWindow(display, probe);
            XSync(display, False);
            for (int i = 0; i < 20 && !managed; ++i) {
                XEvent event;
                while (!managed && XCheckTypedWindowEvent(display, probe, ReparentNotify, &event)) managed = true;
                if (!managed) SDL_Delay(10);
            }
        }
        XDestroyWindow(display, probe);
        XCloseDisplay(display);
        return managed;
    }

    void TearDown() override {
        mApplication.reset();
        mStage.reset();
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mWindow) SDL_DestroyWindow(mWindow);
        SDL_Quit();
        mWindowManager.reset();
        mServer.reset();
    }

    // A 900 x 900 window on the server, as the game opens it, with a software renderer.
    AppStage& openWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        mWindow = SDL_CreateWindow("FullScreenTest", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 900, 900,
                                   SDL_WINDOW_RESIZABLE);
        EXPECT_NE(mWindow, nullptr) << SDL_GetError();
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        settle();
        mStage = std::make_unique<AppStage>(mWindow, 0x23203D, StageDisplayState::NORMAL);
        return *mStage;
    }

    // Lets the window system answer.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_Delay(10);
        }
    }

    // The size the X server gives the window.
    std::pair<int, int> realSize() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        EXPECT_TRUE(SDL_GetWindowWMInfo(mWindow, &info));
        XWindowAttributes attributes{};
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
        return {attributes.width, attributes.height};
    }

    // The window's size as the stage reports it and as SDL draws for it, against the real one.
    void expectSize(const std::pair<int, int>& expected, const char* when) {
        EXPECT_EQ(realSize(), expected) << when;
        EXPECT_EQ(std::make_pair(mStage->stageWidth(), mStage->stageHeight()), expected) << when;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        EXPECT_EQ(std::make_pair(w, h), expected) << when;
    }

    void fullScreenAndBack(const std::pair<int, int>& fullSize) {
        AppStage& stage = openWindow();
        expectSize({900, 900}, "at the start");
        stage.setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
        settle();
        EXPECT_EQ(stage.displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
        expectSize(fullSize, "full screen");
        stage.setDisplayState(StageDisplayState::NORMAL);
        settle();
        expectSize({900, 900}, "back");
    }

    // The game's own window, opened by the application as the game opens it, at (x, y).
    Application& openGameWindow(int x, int y) {
        WindowConfig window;
        window.title = "FullScreenTest";
        window.width = 900;
        window.height = 900;
        window.x = x;
        window.y = y;
        window.hardware = false;
        AppConfig config;
        config.name = "FullScreenTest";
        config.windows = {window};
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        mApplication = std::make_unique<Application>();
        mApplication->create(config);
        return *mApplication;
    }

    std::unique_ptr<Application> mApplication;
    std::unique_ptr<Background> mServer;
    std::unique_ptr<Background> mWindowManager;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<AppStage> mStage;
};

// The touches the application hands on.
class TouchRecorder : public FrameClient {
public:
    void touch(int, TouchPhase phase, double, double) override { phases.push_back(phase); }
    void keyDown(int) override {}
    void nextFrame(double) override {}
    std::vector<TouchPhase> phases;
};

// Runs xdotool with the arguments; false if it cannot be run or fails.
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int status = 0;
    return posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) == pid &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Lets the window system answer the application.
void answer(Application& application) {
    for (int i = 0; i < 30; ++i) {
        application.pumpEvents();
        SDL_Delay(10);
    }
}

// A click on the desktop, then a tap in the window: the tap counts, although with a window
// manager it is also the click that gives the window its focus back.
void tapAfterClickingTheDesktop(Application& application, bool focusMoves) {
    TouchRecorder taps;
    ASSERT_TRUE(xdotool({"mousemove", "1800", "1000", "click", "1"})) << "no xdotool";
    answer(application);
    if (focusMoves) {
        EXPECT_EQ(SDL_GetKeyboardFocus(), nullptr) << "the desktop took the focus";
    }
    taps.phases.clear();
    ASSERT_TRUE(xdotool({"mousemove", "500", "500", "click", "1"}));
    answer(application);
    EXPECT_EQ(std::count(taps.phases.begin(), taps.phases.end(), TouchPhase::Began), 1);
    EXPECT_EQ(std::count(taps.phases.begin(), taps.phases.end(), TouchPhase::Ended), 1);
    if (focusMoves) {
        EXPECT_NE(SDL_GetKeyboardFocus(), nullptr) << "the tap gave the window its focus back";
    }
}

// Nobody makes the window full screen: it keeps its size, and so does everything drawn in it.
TEST_F(FullScreenTest, WithoutAWindowManagerTheWindowKeepsItsSize) {
    if (!startServer()) GTEST_SKIP() << "no Xvfb";
    fullScreenAndBack({900, 900});
}

TEST_F(FullScreenTest, WithAWindowManagerTheWindowFillsTheScreenAndComesBack) {
    if (!startServer()) GTEST_SKIP() << "no Xvfb";
    if (!startWindowManager()) GTEST_SKIP() << "no openbox";
    fullScreenAndBack({1920, 1080});
}

TEST_F(FullScreenTest, WithoutAWindowManagerATapAfterClickingTheDesktopCounts) {
    if (!startServer()) GTEST_SKIP() << "no Xvfb";
    Application& application = openGameWindow(100, 50);
    answer(application);
    tapAfterClickingTheDesktop(application, false);
}

TEST_F(FullScreenTest, WithAWindowManagerTheTapThatGivesTheWindowItsFocusBackCounts) {
    if (!startServer()) GTEST_SKIP() << "no Xvfb";
    if (!startWindowManager()) GTEST_SKIP() << "no openbox";
    Application& application = openGameWindow(100, 50);
    answer(application);
    ASSERT_NE(SDL_GetKeyboardFocus(), nullptr) << "the window manager gives the new window the focus";
    tapAfterClickingTheDesktop(application, true);
}

}  // namespace
