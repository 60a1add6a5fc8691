#pragma once
#include "displayObjects/Decor.h"

// The dragon's ground: 8 to 15 stone slabs lying in "sol", none overlapping another.
class Volcan : public Decor {
public:
    Volcan();

    // Places drawn for one slab before it is given up (removed and disposed); the slabs are
    // small enough that even the fifteenth finds a place long before that.
    static constexpr int kPlacesEssayees = 1000;

private:
    void poseDalle(Sprite& sol);
};
