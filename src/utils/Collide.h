#pragma once

class DisplayObject;

// Overlap test of two display objects as they are drawn on the stage.
class Collide {
public:
    // False when either object's own visible flag is off; otherwise whether their stage
    // bounds overlap (edges that only touch do not). A box without width, such as an empty
    // line of text, overlaps what it passes through; a box without width or height, nothing.
    static bool collide(DisplayObject& a, DisplayObject& b);
};
