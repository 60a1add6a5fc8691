#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/FrameClient.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/TouchPhase.h"
#include "platform/geom/Rectangle.h"
#include "platform/time/ScheduledCall.h"

class AppStage;
class DisplayObject;
class FrameSink;
class Juggler;
class Stage;
class StatsDisplay;
struct SDL_Window;

// The GPU stage: owns the display tree's Stage, its own juggler and the renderer that draws the
// stage into the window through the viewport. Dispatches "rootCreated" once the root exists.
class StageEngine : public EventDispatcher, public FrameClient {
public:
    // Settings made by the start-up before any engine exists.
    static bool multitouchEnabled;
    static bool handleLostContext;

    // Makes what a started engine draws into for its window. Null (the default) means the
    // window's own renderer; a stand-in that draws nothing serves where no pixel is read.
    using SinkMaker = std::function<std::unique_ptr<FrameSink>(SDL_Window*)>;
    static void setSinkMaker(SinkMaker maker);

    // rootFactory makes the root object once the drawing context exists. The stage starts with
    // the viewport's size and the window's background colour.
    StageEngine(std::function<std::shared_ptr<DisplayObject>()> rootFactory, AppStage& appStage,
                const Rectangle& viewPort);
    // Releases every GPU resource before the tree.
    ~StageEngine() override;
    StageEngine(const StageEngine&) = delete;
    StageEngine& operator=(const StageEngine&) = delete;

    // The last engine made (the game has one); null once it is destroyed.
    static StageEngine* current();

    // Creates the sink for the window; the root is created and "rootCreated" dispatched on
    // a later turn of the event loop, never inside this call.
    void start();

    Stage& stage();
    std::shared_ptr<Stage> stagePtr();
    // The window's stage the engine draws into.
    AppStage& appStage() { return mAppStage; }
    // Null until "rootCreated".
    std::shared_ptr<DisplayObject> root();

    // The engine's own rectangle in window pixels: changing its fields moves the drawing area.
    Rectangle& viewPort() { return mViewPort; }
    void setViewPort(const Rectangle& viewPort) { mViewPort = viewPort; }

    // Advanced every frame after "enterFrame".
    Juggler& juggler();

    // The frame-statistics overlay (frames per second, draw calls, memory).
    bool showStats() const { return mShowStats; }
    void setShowStats(bool show) { mShowStats = show; }
    // Failed GPU calls are reported on stderr when on.
    bool enableErrorChecking = false;

    // From the application's loop. Window coordinates are window pixels, mapped through the
    // viewport into stage units.
    void touch(int id, TouchPhase phase, double windowX, double windowY) override;
    void keyDown(int keyCode) override;
    // "enterFrame" to the tree, then the engine's juggler, then drawing (the renderer leaves out
    // a frame the same as the one the window shows). No frame is drawn
    // while the stage holds nothing but empty containers (the root before the game puts
    // anything in it): the window keeps the look it opened with, and the first frame presented
    // is the first with something in it, without the cost of presenting a blank one before.
    void nextFrame(double passedSeconds) override;

    // Draws the tree as it stands now (time does not advance) and reads the window back:
    // RGBA8, row by row, window pixels. Empty before start().
    std::vector<std::uint8_t> readPixels(int& width, int& height);
    // The largest side of a picture the renderer draws; 0 before start() or when SDL does not
    // tell.
    int largestTexture() const;
    // Batches (draw calls) of the last frame drawn (the stage's, without the overlay).
    int drawCalls() const { return mDrawCalls; }

private:
    void createRoot();
    bool stageShowsSomething() const;
    void draw();

    static SinkMaker sSinkMaker;
    std::function<std::shared_ptr<DisplayObject>()> mRootFactory;
    AppStage& mAppStage;
    Rectangle mViewPort;
    std::shared_ptr<Stage> mStage;
    std::shared_ptr<DisplayObject> mRoot;
    std::unique_ptr<Juggler> mJuggler;
    std::unique_ptr<FrameSink> mSink;
    std::shared_ptr<StatsDisplay> mStats;
    ScheduledCall mRootCall;  // goes with the engine, so the call never outlives it
    bool mShowStats = false;
    bool mShowing = false;  // a frame with something in it has been drawn
    int mDrawCalls = 0;
};
