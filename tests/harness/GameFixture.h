#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/AppConfig.h"
#include "app/ApplicationMain.h"
#include "platform/engine/StageEngine.h"
#include "harness/FreshConstants.h"
#include "harness/Harness.h"
#include "scenes/Scene.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "shell/MainMenu.h"

// A scene that counts what the root asks of it, standing in for the book scene.
class ProbeScene : public Scene {
public:
    int updates = 0;
    std::vector<std::pair<std::string, bool>> pauses;  // button name, Constants::pause then
    void update() override { ++updates; }
    void pause(const std::string& name) override { pauses.emplace_back(name, Constants::pause); }
};

// The real start-up, headless: window 900 x 900, assets from the built folder.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        config = ApplicationMain::config();
        config.rootPath = Harness::assetRoot();
        harness = std::make_unique<Harness>(config);
        ApplicationMain::setup(harness->app(), config);
    }

    void TearDown() override {
        harness.reset();
        Interface::sAssets = nullptr;
        Interface::unregisterScene("scenes.GameScene");
        restoreConstants();
    }

    // Runs the loop until the cover is shown.
    void boot() { ASSERT_TRUE(harness->runUntil([] { return Interface::assets() != nullptr; }, 5)); }

    Interface& root() { return static_cast<Interface&>(*harness->engine()->root()); }
    MainMenu& menu() { return *root().mMainMenu; }
    DisplayObject& coverButton() { return *menu().couverture->getChildAt(-1); }

    // Registers a probe under the book scene's name and returns it once it is created.
    std::shared_ptr<ProbeScene>* useProbeScene() {
        Interface::registerScene("scenes.GameScene", [this] {
            probe = std::make_shared<ProbeScene>();
            return probe;
        });
        return &probe;
    }

    // Taps the cover and runs the opening slide to its end.
    void openBook() {
        harness->tap(1010, 540);
        harness->advanceTime(1100);
    }

    AppConfig config;
    std::unique_ptr<Harness> harness;
    std::shared_ptr<ProbeScene> probe;
};
