#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppConfig.h"
#include "platform/app/AppStage.h"
#include "platform/app/Application.h"
#include "harness/ManualClock.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/geom/Point.h"

class DisplayObject;
class StageEngine;

// The program without a screen: a headless Application (SDL's offscreen driver, OpenGL,
// hidden window) driven by a manual clock, a recording sound backend in place of the mixer,
// and the random source seeded. Engines draw into a CountingSink unless pixels are asked for
// (Drawing::Rasterised): the tree is walked every frame, but nothing is rasterised. Time moves only when the test says so; input goes through
// SDL's event queue and the application's own translation, exactly as in the game.
//
// Game start-up: build a Harness, run the start-up on app() (everything the real entry does
// before Application::exec), then advanceFrames(); the engine it makes is engine().
//
// On the real display instead (for measuring the program as a player runs it): a window on
// DISPLAY and whatever sound backend is current (the mixer, made by the prefetch); there is
// then no recorder, and sounds() must not be called.
class Harness {
public:
    enum class Drawing { Counted, Rasterised };
    enum class Output { Headless, RealDisplay };

    explicit Harness(int windowWidth = 900, int windowHeight = 900, std::uint64_t seed = 1,
                     Drawing drawing = Drawing::Counted);
    explicit Harness(const AppConfig& config, std::uint64_t seed = 1, Drawing drawing = Drawing::Counted,
                     Output output = Output::Headless);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Application& app() { return *mApp; }
    AppStage& appStage();
    ManualClock& clock() { return *mClock; }
    RecordingSoundBackend& sounds() { return *mSounds; }
    // The engine made last (by startEngine or by the game's start-up), or null.
    StageEngine* engine() const;

    // The folder holding the built "assets" folder, ending with '/': the asset root of the game.
    static std::string assetRoot();

    // For platform tests: an engine whose stage (stageWidth x stageHeight) is fitted "showAll"
    // into the window, started, with its root made by rootFactory; returns once the root exists.
    StageEngine& startEngine(std::function<std::shared_ptr<DisplayObject>()> rootFactory, double stageWidth = 1400,
                             double stageHeight = 1080);

    // One turn of the loop without time passing (runs what was scheduled with a 0 ms delay).
    void turn();
    // n turns, each one frame (1 / fps s) later than the last.
    void advanceFrames(int n = 1);
    // Frames until ms milliseconds have passed; the last one is shorter if needed.
    void advanceTime(double ms);
    // Frames until done() holds; false if it still does not after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 300);

    // Input at stage coordinates, turned into window pixels through the engine's viewport.
    void press(double stageX, double stageY);
    void move(double stageX, double stageY);
    void release(double stageX, double stageY);
    void tap(double stageX, double stageY);
    // Mouse over the window with no button down.
    void hover(double stageX, double stageY);
    // Input at window pixels.
    void pressAtWindow(int x, int y);
    void moveAtWindow(int x, int y);
    void releaseAtWindow(int x, int y);
    void tapAtWindow(int x, int y);
    void key(int keyCode);
    Point stageToWindow(double stageX, double stageY) const;

    // Resizes the window's client area; "resize" is dispatched before this returns.
    void resize(int width, int height);

    // Draws the tree as it stands and reads the window back (RGBA8, row by row); empty unless
    // the harness rasterises.
    std::vector<std::uint8_t> readPixels(int& width, int& height);
    // The same, saved to a PNG file for looking at.
    void savePng(const std::string& path);

private:
    void pushMouse(std::uint32_t type, int x, int y, bool buttonDown);

    std::shared_ptr<ManualClock> mClock;
    std::shared_ptr<RecordingSoundBackend> mSounds;
    std::unique_ptr<Application> mApp;
    std::unique_ptr<StageEngine> mEngine;
};
