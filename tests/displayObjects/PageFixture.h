#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Sound.h"
#include "harness/GameFixture.h"
#include "platform/textures/AssetManager.h"

// The real game booted headless with a blank scene shown in place of the book, so that the root
// runs the game clock, the game juggler (or, while paused, the pause juggler) every frame.
class PageFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        scene = std::make_shared<ProbeScene>();
        root().mCurrentScene = scene;
        root().addChild(scene);
        Constants::score = 0;
        Constants::scoreMin = 0;
        Constants::page = 1;
        Constants::opposant = -1;
        Constants::opposantGenre = "null";
    }

    void TearDown() override {
        scene = nullptr;
        GameFixture::TearDown();
    }

    void advance(double ms) { harness->advanceTime(ms); }

    // How many times the sound registered under `name` has been played.
    int plays(const std::string& name) const {
        int count = 0;
        for (const auto& play : harness->sounds().plays())
            if (play.name == Interface::assets()->getSound(name)->name()) ++count;
        return count;
    }

    // The names of the buttons whose "triggered" reached the scene.
    void listenTriggered() {
        scene->addEventListener("triggered", Listener::unowned([names = mTriggered](Event& e) {
                                    names->push_back(static_cast<DisplayObject*>(e.target())->name());
                                }));
    }
    const std::vector<std::string>& triggered() const { return *mTriggered; }

    std::shared_ptr<ProbeScene> scene;

private:
    std::shared_ptr<std::vector<std::string>> mTriggered = std::make_shared<std::vector<std::string>>();
};
