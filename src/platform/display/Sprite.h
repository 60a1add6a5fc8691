#pragma once
#include "platform/display/DisplayObjectContainer.h"

// The plain container the game builds its figures, pages and scenes from.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
};
