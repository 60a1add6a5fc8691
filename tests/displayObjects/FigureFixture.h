#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "harness/GameFixture.h"
#include "platform/textures/AssetManager.h"

// A book scene that only runs what the test gives it every frame, as a page would.
class FrameScene : public Scene {
public:
    std::function<void()> frame;
    void update() override {
        if (frame) frame();
    }
};

// The game started headless with its assets; figures are built and driven by hand, or on a
// scene that the real frame loop updates (game clock, game juggler and sounds as in play).
class FigureFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
    }

    void TearDown() override {
        if (scene) scene->frame = nullptr;
        scene = nullptr;
        GameFixture::TearDown();
    }

    // Opens the book on a FrameScene; afterwards every frame runs scene->frame.
    FrameScene& showScene() {
        Interface::registerScene("scenes.GameScene", [this] {
            scene = std::make_shared<FrameScene>();
            return scene;
        });
        openBook();
        return *scene;
    }

    // Every list of the game holds `words` (one byte per character).
    static void allLists(const std::vector<std::string>& words) {
        auto list = std::make_shared<std::vector<std::string>>(words);
        Constants::bonLexiqueVerbes = Constants::mauvaisLexiqueVerbes = Constants::bonLexiqueNoms =
            Constants::mauvaisLexiqueNoms = Constants::bonLexiqueAdjectifs = Constants::mauvaisLexiqueAdjectifs = list;
    }

    // The short name of a sound of the store ("perso_bruit_ogre_3"), from the families given.
    std::string soundName(const Sound* sound, const std::vector<std::pair<std::string, int>>& families) const {
        for (const auto& [prefix, count] : families)
            for (int i = 0; i < count; ++i)
                if (Interface::assets()->getSound(prefix + std::to_string(i)).get() == sound)
                    return prefix + std::to_string(i);
        return "";
    }

    Juggler& juggler() { return *Constants::_juggler; }

    std::shared_ptr<FrameScene> scene;
};
