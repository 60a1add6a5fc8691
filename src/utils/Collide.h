#pragma once

class DisplayObject;

// Overlap test of two display objects as they are drawn on the stage.
class Collide {
public:
    // False when either object's own visible flag is off; otherwise whether their stage
    // bounds overlap (edges that only touch do not).
    static bool collide(DisplayObject& a, DisplayObject& b);
};
