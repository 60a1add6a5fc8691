#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/app/AppStage.h"
#include "platform/time/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/engine/StageEngine.h"
#include "platform/render/Font.h"
#include "platform/textures/Texture.h"

// A window read back after drawing: RGBA8 pixels, row by row.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    // 0xRRGGBB at a window pixel.
    std::uint32_t rgb(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
    int red(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The game's two fonts, from the built assets or, before they are built, from the system.
inline void registerTestFonts() {
    auto pick = [](const std::string& file) {
        std::string built = std::string(VERBOLUNE_TEST_ASSETS) + "/fonts/" + file;
        struct stat st;
        return stat(built.c_str(), &st) == 0 ? built : "/usr/share/fonts/truetype/quicksand/" + file;
    };
    Font::registerFont("Quicksand Bold", pick("Quicksand-Bold.ttf"));
    Font::registerFont("Quicksand Regular", pick("Quicksand-Regular.ttf"));
}

inline std::shared_ptr<Texture> solidTexture(int width, int height, std::uint32_t rgb = 0xFFFFFF, std::uint8_t alpha = 255) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(rgb >> 16);
        px[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
        px[i + 2] = static_cast<std::uint8_t>(rgb);
        px[i + 3] = alpha;
    }
    return Texture::fromPixels(width, height, std::move(px));
}

// A hidden window on SDL's offscreen driver, drawn with OpenGL, and an engine on it.
class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        registerTestFonts();
        // One GL window and renderer live for the whole run: closing the last of them unloads
        // the GL drivers, whose leftovers then leak from unknown modules that no suppression
        // can name.
        static SDL_Window* keeper = SDL_CreateWindow("keeper", 0, 0, 8, 8, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        static SDL_Renderer* keeperRenderer = keeper ? SDL_CreateRenderer(keeper, -1, 0) : nullptr;
        (void)keeperRenderer;
    }

    void TearDown() override { closeEngine(); }

    // A window of the given size and an engine whose stage has the given size, drawn into
    // viewPort (the whole window by default).
    StageEngine& openEngine(int windowWidth, int windowHeight, double stageWidth, double stageHeight,
                            Rectangle viewPort = Rectangle(), std::uint32_t background = 0x102030) {
        if (viewPort.width <= 0)
            viewPort = Rectangle(0, 0, windowWidth, windowHeight);
        mWindow = SDL_CreateWindow("render test", 0, 0, windowWidth, windowHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        EXPECT_NE(mWindow, nullptr) << SDL_GetError();
        mAppStage = std::make_unique<AppStage>(mWindow, background, StageDisplayState::NORMAL);
        mEngine = std::make_unique<StageEngine>([] { return std::make_shared<Sprite>(); }, *mAppStage, viewPort);
        mEngine->stage().setStageWidth(stageWidth);
        mEngine->stage().setStageHeight(stageHeight);
        mEngine->stage().setColor(0x000000);
        mEngine->start();
        return *mEngine;
    }

    void closeEngine() {
        mEngine.reset();
        mAppStage.reset();
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }

    // One turn of the event loop: the calls deferred by the engine run.
    static void runLoopTurn() {
        Scheduler& scheduler = Scheduler::instance();
        scheduler.beginTurn();
        scheduler.runDue(scheduler.nowMs());
    }

    Frame frame() {
        Frame f;
        f.pixels = mEngine->readPixels(f.width, f.height);
        return f;
    }

    SDL_Window* mWindow = nullptr;
    std::unique_ptr<AppStage> mAppStage;
    std::unique_ptr<StageEngine> mEngine;
};
