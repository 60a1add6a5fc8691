#include "renders/RenderStudio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "platform/animation/Juggler.h"
#include "platform/app/AppConfig.h"
#include "app/ApplicationMain.h"
#include "platform/time/Timer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/engine/StageEngine.h"
#include "platform/lang/Math.h"
#include "scenes/Scene.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "shell/MainMenu.h"

// A scene that only forwards its frames: the root then runs the game clock and juggler for it.
class StudioScene : public Scene {
public:
    std::function<void()> frame;
    std::shared_ptr<Quad> backdrop;
    std::shared_ptr<Sprite> canvas = std::make_shared<Sprite>();
    void update() override {
        if (frame) frame();
    }
};

RenderStudio::RenderStudio(std::string outputFolder) : mOutput(std::move(outputFolder)) {
    std::filesystem::create_directories(mOutput);
    AppConfig config = ApplicationMain::config();
    config.rootPath = Harness::assetRoot();
    // The offscreen driver's drawing surface keeps the size the window was created with: create
    // it as large as the biggest save, which then resizes within it.
    config.windows.front().width = Constants::GameWidth;
    config.windows.front().height = Constants::GameHeight;
    mHarness = std::make_unique<Harness>(config, 1, Harness::Drawing::Rasterised);
    ApplicationMain::setup(mHarness->app(), config);
    if (!mHarness->runUntil([] { return Interface::assets() != nullptr; }, 10))
        throw std::runtime_error("the game did not start");

    auto& root = static_cast<Interface&>(*mHarness->engine()->root());
    root.mMainMenu->destroy();
    root.mMainMenu->removeFromParent(true);
    root.mMainMenu = nullptr;
    mScene = std::make_shared<StudioScene>();
    mScene->addChild(mScene->canvas);
    root.mCurrentScene = mScene;
    root.addChild(mScene);
    mHarness->resize(900, 900);
    mStart = ConstantsSnapshot();
}

RenderStudio::~RenderStudio() {
    clear();
    mScene = nullptr;
    mHarness.reset();
    Interface::sAssets = nullptr;
}

Sprite& RenderStudio::canvas() { return *mScene->canvas; }

void RenderStudio::onFrame(std::function<void()> update) { mScene->frame = std::move(update); }

void RenderStudio::background(std::uint32_t rgb) {
    if (!mScene->backdrop) {
        mScene->backdrop = std::make_shared<Quad>(Constants::GameWidth, Constants::GameHeight);
        mScene->addChildAt(mScene->backdrop, 0);
    }
    mScene->backdrop->setColor(rgb);
}

void RenderStudio::run(const std::function<void(RenderStudio&)>& job) {
    clear();
    job(*this);
}

void RenderStudio::clear() {
    mScene->frame = nullptr;
    // A job may move or scale the canvas itself: the next one gets a new canvas, not that one.
    mScene->canvas->removeFromParent(true);
    mScene->canvas = std::make_shared<Sprite>();
    mScene->addChild(mScene->canvas);
    if (mScene->backdrop) mScene->backdrop->removeFromParent(true);
    mScene->backdrop = nullptr;
    // Tweens left by the last job would finish during the next one and draw its random numbers.
    Constants::_juggler->purge();
    Constants::_jugglerPause->purge();
    // An opponent type left set by the last job would give the hero's steps their ground's
    // sounds, drawn from the random source.
    mStart.restore();
    Math::seed(1);
    // Every job starts at the same place of the clock's binary grid: a slot of 2^22 ms (longer
    // than any job) in the binade from 2^30 ms. Its frame steps then round alike, so that a tween
    // whose delay ends on a frame starts on the same frame whatever ran before. A frame with
    // nothing to show takes the jump, and the game clock starts again with the job.
    auto& root = static_cast<Interface&>(*mHarness->engine()->root());
    root.timerTick->reset();
    constexpr double kBase = 1u << 30, kSlot = 1u << 22;
    ManualClock& clock = mHarness->clock();
    clock.sleepUntil(kBase + (std::floor(std::max(0.0, clock.nowMs() - kBase) / kSlot) + 1) * kSlot);
    mHarness->turn();
    root.timerTick->start();
    Constants::tick = 0;
}

void RenderStudio::advance(double ms) { mHarness->advanceTime(ms); }

void RenderStudio::save(const std::string& file, bool stageScale) {
    if (stageScale)
        mHarness->resize(Constants::GameWidth, Constants::GameHeight);
    else
        mHarness->resize(900, 900);
    const std::string path = mOutput + "/" + file + ".png";
    mHarness->savePng(path);
    std::cout << path << std::endl;
}
