/*
 * Builds a headless application for tests and drives it. The constructor installs the recording
 * sound backend and the counting sink as process-wide choices before the Application is created,
 * and the destructor undoes them after the engine and application are gone. Time moves only
 * through the manual clock, with one loop turn per frame. Input is pushed as SDL events and pumped
 * at once, so the application handles it before the call returns. Stage coordinates reach window
 * pixels through the current engine's viewport, so the stage-based mouse helpers need an engine.
 */
#include "harness/Harness.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/app/AppStage.h"
#include "platform/app/Application.h"
#include "harness/ManualClock.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/audio/SoundBackend.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/engine/StageEngine.h"
#include "platform/geom/RectangleUtil.h"
#include "harness/CountingSink.h"
#include "platform/lang/Math.h"

static AppConfig windowConfig(int width, int height) {
    AppConfig config;
    config.name = "Harness";
    config.fps = 30;
    WindowConfig window;
    window.title = "Harness";
    window.width = width;
    window.height = height;
    window.background = 0x23203D;
    config.windows.push_back(window);
    return config;
}

// Forwards to the config constructor, whose output defaults to Output::Headless.
Harness::Harness(int windowWidth, int windowHeight, std::uint64_t seed, Drawing drawing)
    : Harness(windowConfig(windowWidth, windowHeight), seed, drawing) {}

// Video and one GL window stay open for the whole test run: when the last GL window closes,
// SDL unloads the GL drivers, and what they leave behind then leaks from modules that no
// leak suppression can name. It also spares every harness loading the drivers again.
static void keepGraphicsLoaded() {
    // The lambda runs once per process, and the window and renderer it makes are never destroyed.
    static bool kept = [] {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("keeper", 0, 0, 8, 8, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        return window && SDL_CreateRenderer(window, -1, 0);
    }();
    (void)kept;
}

Harness::Harness(const AppConfig& config, std::uint64_t seed, Drawing drawing, Output output)
    : mClock(std::make_shared<ManualClock>()) {
    // The recorder is made current before the Application exists, so sounds set up during create()
    // go to it; on the real display mSounds stays null and the current backend is left alone.
    const bool headless = output == Output::Headless;
    if (headless) {
        mSounds = std::make_shared<RecordingSoundBackend>();
        SoundBackend::setCurrent(mSounds);
    }
    // The sink maker is static state on StageEngine: every engine made from now on gets a
    // CountingSink, until the destructor clears it.
    if (drawing == Drawing::Counted)
        StageEngine::setSinkMaker([](SDL_Window*) { return std::make_unique<CountingSink>(); });
    // Seeded before create(), so random draws made during start-up repeat for the same seed.
    Math::seed(seed);
    mApp = std::make_unique<Application>(headless);
    mApp->setClock(mClock);
    mApp->create(config);
    if (headless) keepGraphicsLoaded();
}

Harness::~Harness() {
    // The engine was built on the application's stage, so it is reset before the application that
    // owns that stage.
    mEngine.reset();
    mApp.reset();
    // Only clears a backend that this harness installed.
    if (mSounds) SoundBackend::setCurrent(nullptr);
    StageEngine::setSinkMaker(nullptr);
}

AppStage& Harness::appStage() { return mApp->stage(); }

StageEngine* Harness::engine() const { return StageEngine::current(); }

std::string Harness::assetRoot() {
    // The macro names the assets folder itself; its parent plus '/' is the root, e.g. "/b/assets"
    // gives "/b/".
    return std::filesystem::path(VERBOLUNE_TEST_ASSETS).parent_path().string() + "/";
}

StageEngine& Harness::startEngine(std::function<std::shared_ptr<DisplayObject>()> rootFactory, double stageWidth,
                                  double stageHeight) {
    AppStage& stage = appStage();
    // A 1400 x 1080 stage in a 900 x 900 window scales by 900/1400, giving a viewport 900 wide and
    // about 694 tall.
    Rectangle viewPort = RectangleUtil::fit(Rectangle(0, 0, stageWidth, stageHeight),
                                            Rectangle(0, 0, stage.stageWidth(), stage.stageHeight()));
    mEngine = std::make_unique<StageEngine>(std::move(rootFactory), stage, viewPort);
    mEngine->stage().setStageWidth(stageWidth);
    mEngine->stage().setStageHeight(stageHeight);
    mEngine->start();
    // The root may not exist straight after start(), so up to 10 frames are run for it before
    // throwing.
    if (!runUntil([&] { return mEngine->root() != nullptr; }, 10))
        throw std::runtime_error("the engine made no root");
    return *mEngine;
}

void Harness::turn() { mApp->turn(); }

void Harness::advanceFrames(int n) {
    // The clock moves one whole frame before each turn, so timed work always sees full frame
    // steps.
    const double frameMs = 1000.0 / mApp->frameRate();
    for (int i = 0; i < n; ++i) {
        mClock->advance(frameMs);
        mApp->turn();
    }
}

void Harness::advanceTime(double ms) {
    const double frameMs = 1000.0 / mApp->frameRate();
    // Steps one frame at a time and clips the last step to end: at 30 fps, 100 ms runs turns at
    // 33.3, 66.7 and 100 ms. A ms of zero or less runs no turn.
    const double end = mClock->nowMs() + ms;
    while (mClock->nowMs() < end) {
        mClock->sleepUntil(std::min(mClock->nowMs() + frameMs, end));
        mApp->turn();
    }
}

// done is checked before each frame and once after the last, so a condition already true runs no
// frame at all.
bool Harness::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        advanceFrames(1);
    }
    return done();
}

Point Harness::stageToWindow(double stageX, double stageY) const {
    StageEngine* current = engine();
    if (!current) throw std::logic_error("no engine to map stage coordinates");
    const Rectangle& viewPort = current->viewPort();
    const Stage& stage = current->stage();
    // A linear map: with a 900-wide viewport at x 0 over a 1400-wide stage, stage x 700 lands at
    // window x 450.
    return Point(viewPort.x + stageX * viewPort.width / stage.stageWidth(),
                 viewPort.y + stageY * viewPort.height / stage.stageHeight());
}

void Harness::pushMouse(std::uint32_t type, int x, int y, bool buttonDown) {
    SDL_Event event{};
    event.type = type;
    // Motion events carry the button mask in state, while button events carry the button and a
    // pressed or released state.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = buttonDown ? SDL_BUTTON_LMASK : 0;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
    }
    // Pumping right after the push makes the application translate the event now instead of at its
    // next turn.
    SDL_PushEvent(&event);
    mApp->pumpEvents();
}

// std::lround rounds halves away from zero: 449.5 gives 450.
static int pixel(double v) { return static_cast<int>(std::lround(v)); }

void Harness::press(double stageX, double stageY) {
    Point p = stageToWindow(stageX, stageY);
    pressAtWindow(pixel(p.x), pixel(p.y));
}

void Harness::move(double stageX, double stageY) {
    Point p = stageToWindow(stageX, stageY);
    moveAtWindow(pixel(p.x), pixel(p.y));
}

void Harness::release(double stageX, double stageY) {
    Point p = stageToWindow(stageX, stageY);
    releaseAtWindow(pixel(p.x), pixel(p.y));
}

// Press and release at the same point, with no loop turn between them.
void Harness::tap(double stageX, double stageY) {
    press(stageX, stageY);
    release(stageX, stageY);
}

// Unlike move, buttonDown is false, so the motion carries no button mask.
void Harness::hover(double stageX, double stageY) {
    Point p = stageToWindow(stageX, stageY);
    pushMouse(SDL_MOUSEMOTION, pixel(p.x), pixel(p.y), false);
}

void Harness::pressAtWindow(int x, int y) { pushMouse(SDL_MOUSEBUTTONDOWN, x, y, true); }
void Harness::moveAtWindow(int x, int y) { pushMouse(SDL_MOUSEMOTION, x, y, true); }
void Harness::releaseAtWindow(int x, int y) { pushMouse(SDL_MOUSEBUTTONUP, x, y, false); }

void Harness::tapAtWindow(int x, int y) {
    pressAtWindow(x, y);
    releaseAtWindow(x, y);
}

void Harness::key(int keyCode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = keyCode;
    // The scancode is taken from the key code, so handlers that read either field see matching
    // values.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(keyCode);
    SDL_PushEvent(&event);
    mApp->pumpEvents();
}

void Harness::resize(int width, int height) {
    // The pump delivers the window's event first, and updateSize runs after it so the stage
    // matches the new size when this returns.
    SDL_SetWindowSize(appStage().window(), width, height);
    mApp->pumpEvents();
    appStage().updateSize();
}

std::vector<std::uint8_t> Harness::readPixels(int& width, int& height) {
    StageEngine* current = engine();
    if (!current) throw std::logic_error("no engine to read pixels from");
    return current->readPixels(width, height);
}

void Harness::savePng(const std::string& path) {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels = readPixels(width, height);
    // The surface wraps the vector's bytes, with a pitch of width * 4 for RGBA8; it is freed
    // before the vector goes out of scope.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot save ") + path + ": " + SDL_GetError());
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    // The surface is already freed, so a failed save throws without leaking it.
    if (result != 0) throw std::runtime_error("cannot save " + path + ": " + IMG_GetError());
}
