#pragma once
#include <memory>

#include "platform/app/AppSprite.h"
#include "platform/engine/StageEngine.h"
#include "platform/events/Callback.h"

class AssetManager;

// The document object proper: fits the logical stage into the window, starts the stage
// engine with the game's root, registers every asset and hands the store to the root.
class Main : public AppSprite {
public:
    ~Main() override;

    std::unique_ptr<StageEngine> mStageEngine;

    void start();
    // Fits the stage again to the window's client size.
    void onResize();
    // Makes the store and registers every asset on a later turn of the loop, then calls onLoaded.
    void loadAssets(Callback<std::shared_ptr<AssetManager>> onLoaded);
    void startGame(std::shared_ptr<AssetManager> assets);

    // Every asset file under its short name, read through Assets (paths relative to the root).
    static void registerAssets(AssetManager& assets);
    // The fonts every text is drawn with, then the poem page's texts as they lay out in them;
    // needs the store handed to the root.
    static void checkTexts();
};
