#pragma once
#include "displayObjects/Decor.h"

// The ogre's mountain: a row of two or three bone piles on the left, three or four on the right.
class Montagne : public Decor {
public:
    Montagne();

private:
    void rangee(bool gauche, int c);
};
