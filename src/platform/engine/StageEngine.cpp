#include "engine/StageEngine.h"

#include "animation/Juggler.h"
#include "display/Stage.h"
#include "render/BatchRenderer.h"

bool StageEngine::multitouchEnabled = false;
bool StageEngine::handleLostContext = false;
StageEngine* StageEngine::sCurrent = nullptr;

StageEngine::StageEngine(std::function<std::shared_ptr<DisplayObject>()> rootFactory, AppStage& appStage,
                         const Rectangle& viewPort)
    : mRootFactory(std::move(rootFactory)), mAppStage(appStage), mViewPort(viewPort),
      mStage(std::make_shared<Stage>(viewPort.width, viewPort.height)), mJuggler(std::make_unique<Juggler>()) {
    sCurrent = this;
}

StageEngine::~StageEngine() {
    if (sCurrent == this)
        sCurrent = nullptr;
}

StageEngine* StageEngine::current() { return sCurrent; }

void StageEngine::start() {}

Stage& StageEngine::stage() { return *mStage; }
std::shared_ptr<Stage> StageEngine::stagePtr() { return mStage; }
std::shared_ptr<DisplayObject> StageEngine::root() { return mRoot; }
Juggler& StageEngine::juggler() { return *mJuggler; }

void StageEngine::touch(int, TouchPhase, double, double) {}
void StageEngine::keyDown(int) {}
void StageEngine::nextFrame(double) {}

std::vector<std::uint8_t> StageEngine::readPixels(int& width, int& height) {
    width = height = 0;
    return {};
}

void StageEngine::createRoot() {}
void StageEngine::draw() {}
