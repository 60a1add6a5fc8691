#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

// Base of the scenes the root shows in place of the cover.
class Scene : public Sprite {
public:
    // Every frame while the scene is shown and the game is not paused.
    virtual void update() {}
    // After the root has toggled Constants::pause, with the name of the button that did it.
    virtual void pause(const std::string& name) { (void)name; }
};
