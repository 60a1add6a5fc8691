#pragma once
#include <memory>

#include "display/Sprite.h"

class AssetManager;

// The root of the display tree: owns the game clock, the jugglers, the cover and the scene.
class Interface : public Sprite {
public:
    // The one shared asset store, set by start(); null before.
    static std::shared_ptr<AssetManager> sAssets;
    static const std::shared_ptr<AssetManager>& assets() { return sAssets; }
};
