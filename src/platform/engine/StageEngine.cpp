/*
 * Runs one stage for a window. start() builds the frame sink, either from the shared SinkMaker or
 * a batching BatchRenderer with OpenGL preferred, and schedules root creation for a later turn of
 * the loop. Window input is mapped through the viewport into stage units and handed to the stage,
 * and key presses are broadcast. Each nextFrame sends enterFrame, advances the juggler and the
 * stats overlay, and then draws and presents once the stage first shows content. The static sink
 * maker is shared by every engine, so setSinkMaker must run before start() to affect it.
 */
#include "platform/engine/StageEngine.h"

#include <SDL2/SDL.h>

#include "platform/animation/Juggler.h"
#include "platform/app/AppStage.h"
#include "platform/display/Stage.h"
#include "platform/engine/StatsDisplay.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/render/BatchRenderer.h"

bool StageEngine::multitouchEnabled = false;
bool StageEngine::handleLostContext = false;
// Empty by default; start() then falls back to BatchRenderer.
StageEngine::SinkMaker StageEngine::sSinkMaker;

void StageEngine::setSinkMaker(SinkMaker maker) { sSinkMaker = std::move(maker); }

StageEngine::StageEngine(std::function<std::shared_ptr<DisplayObject>()> rootFactory, AppStage& appStage,
                         const Rectangle& viewPort)
    : mRootFactory(std::move(rootFactory)), mAppStage(appStage), mViewPort(viewPort),
      mStage(std::make_shared<Stage>(viewPort.width, viewPort.height, appStage.backgroundColor())),
      mJuggler(std::make_unique<Juggler>()), mStats(std::make_shared<StatsDisplay>()) {}

StageEngine::~StageEngine() {
    // GPU textures go with the renderer, before the tree that holds their textures.
    mSink.reset();
}

StageEngine* StageEngine::current() { return dynamic_cast<StageEngine*>(FrameClient::current()); }

void StageEngine::start() {
    if (SDL_Window* window = mAppStage.window()) {
        if (sSinkMaker) {
            mSink = sSinkMaker(window);
        } else {
            // Hints only affect renderers created after them, so they are set before the
            // BatchRenderer is constructed.
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_DEFAULT);
            mSink = std::make_unique<BatchRenderer>(window);
        }
    }
    // Delay 0 still defers the call, so listeners attached after start() returns receive
    // "rootCreated".
    mRootCall = ScheduledCall([this] { createRoot(); }, 0);
}

void StageEngine::createRoot() {
    // Guards against a second run, which would otherwise add another root.
    if (mRoot)
        return;
    mRoot = mRootFactory();
    // Index 0 puts the root beneath anything already added to the stage.
    mStage->addChildAt(mRoot, 0);
    dispatchEventWith("rootCreated");
}

Stage& StageEngine::stage() { return *mStage; }
std::shared_ptr<Stage> StageEngine::stagePtr() { return mStage; }
std::shared_ptr<DisplayObject> StageEngine::root() { return mRoot; }
Juggler& StageEngine::juggler() { return *mJuggler; }

void StageEngine::touch(int id, TouchPhase phase, double windowX, double windowY) {
    // A zero-sized viewport would divide by zero below, so its input is dropped.
    if (mViewPort.width <= 0 || mViewPort.height <= 0)
        return;
    // Example: viewport x 100, width 400, stage width 800, so windowX 300 maps to
    // (300-100)*800/400 = 400.
    const double stageX = (windowX - mViewPort.x) * mStage->stageWidth() / mViewPort.width;
    const double stageY = (windowY - mViewPort.y) * mStage->stageHeight() / mViewPort.height;
    mStage->processTouch(id, phase, stageX, stageY);
}

void StageEngine::keyDown(int keyCode) {
    KeyboardEvent event("keyDown", keyCode);
    mStage->broadcastEvent(event);
}

void StageEngine::nextFrame(double passedSeconds) {
    mStage->broadcastEnterFrame(passedSeconds);
    mJuggler->advanceTime(passedSeconds);
    // Runs even without a sink, so frame counts keep accumulating.
    mStats->update(passedSeconds, mDrawCalls);
    if (!mSink)
        return;
    // mShowing latches true, so after the first contentful frame the stage is not scanned again.
    if (!mShowing && !(mShowing = stageShowsSomething()))
        return;
    draw();
    mSink->present();
    mDrawCalls = mSink->drawCalls();
}

bool StageEngine::stageShowsSomething() const {
    for (int i = 0; i < mStage->numChildren(); ++i) {
        const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(mStage->getChildAt(i));
        // Only direct children are checked. A non-container child counts at once, and a container
        // counts if it has any child, even an empty one.
        if (!container || container->numChildren() > 0)
            return true;
    }
    return false;
}

void StageEngine::draw() {
    mSink->setErrorChecking(enableErrorChecking);
    mSink->beginFrame(mAppStage.backgroundColor(), mViewPort, mStage->stageWidth(), mStage->stageHeight(),
                          mStage->color());
    // The identity matrix and alpha 1 start the stage at window-level transform and full opacity.
    mStage->render(*mSink, Matrix(), 1.0f);
    mSink->endFrame();
    if (mShowStats) {
        // The overlay is rendered after the stage's batch is closed, so it lands on top, and it
        // needs its own endFrame.
        mStats->render(*mSink, Matrix(), 1.0f);
        mSink->endFrame();
    }
}

int StageEngine::largestTexture() const { return mSink ? mSink->largestTexture() : 0; }

std::vector<std::uint8_t> StageEngine::readPixels(int& width, int& height) {
    // Zeroed first so a caller sees 0×0 when there is no sink.
    width = height = 0;
    if (!mSink)
        return {};
    // Draws without presenting and without advancing time.
    draw();
    std::vector<std::uint8_t> pixels = mSink->readPixels(width, height);
    mDrawCalls = mSink->drawCalls();
    return pixels;
}
