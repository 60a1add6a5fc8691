#pragma once
#include "Song.h"

// The four looping pieces of music, one per opponent; the fairy's is also the book's.
class Ambiances {
public:
    static Song fairy();   // airy and sparkling
    static Song ogre();    // heavy and comic
    static Song dragon();  // warm and brassy
    static Song witch();   // mysterious and bubbling
};
