#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "harness/ConstantsSnapshot.h"
#include "harness/Harness.h"

class Sprite;
class StudioScene;

// The real game, started headless with the built assets, with a blank scene in place of the
// cover: a job puts display objects on canvas(), lets the real frame loop run (game clock, game
// juggler, per-frame updates) and saves what the window shows as PNG files.
class RenderStudio {
public:
    explicit RenderStudio(std::string outputFolder);
    ~RenderStudio();

    Harness& harness() { return *mHarness; }
    const std::string& outputFolder() const { return mOutput; }
    // Everything a job draws goes here; the game juggler and Constants::tick run while frames pass.
    Sprite& canvas();
    // Called once per frame before the game juggler advances, like a scene's update.
    void onFrame(std::function<void()> update);
    // The whole stage filled with one colour behind the canvas (the window's own colour when unset).
    void background(std::uint32_t rgb);
    // Runs one job of the program from a clean start (clear).
    void run(const std::function<void(RenderStudio&)>& job);
    // Starts afresh: a new canvas (the old one disposed with what it holds), no frame callback,
    // no background, empty game jugglers, the game state as the game started it (no opponent,
    // no word lists, the game running) and the random source seeded again.
    void clear();
    // Runs the real loop for ms of game time.
    void advance(double ms);

    // Saves the window as <output folder>/<file>.png: at the game's starting window of 900 x 900
    // (the stage drawn at 0.64), or with stageScale at 1400 x 1080 (the stage at 1:1).
    void save(const std::string& file, bool stageScale = false);

private:
    std::string mOutput;
    std::unique_ptr<Harness> mHarness;
    std::shared_ptr<StudioScene> mScene;
    ConstantsSnapshot mStart;  // the game state once the game has started
};
