// Full screen on a real X server (Xvfb), without and with a window manager: once a switch is
// over, the stage's size and the size SDL draws for are the window's real size.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/AppStage.h"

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

    std::unique_ptr<Background> mServer;
    std::unique_ptr<Background> mWindowManager;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<AppStage> mStage;
};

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

}  // namespace
