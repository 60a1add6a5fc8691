#include "renders/RenderStudio.h"

#include <filesystem>
#include <iostream>

#include "app/AppConfig.h"
#include "app/ApplicationMain.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "engine/StageEngine.h"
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

void RenderStudio::clear() {
    mScene->frame = nullptr;
    mScene->canvas->removeChildren(0, -1, true);
    if (mScene->backdrop) mScene->backdrop->removeFromParent(true);
    mScene->backdrop = nullptr;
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
