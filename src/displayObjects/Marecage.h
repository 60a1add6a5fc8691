#pragma once
#include "displayObjects/Decor.h"

// The witch's swamp: water lilies in "sol", a branch on either side, and clouds that sway.
class Marecage : public Decor {
public:
    Marecage();

    // The base step, then the sway of every cloud that is a direct child.
    void update() override;

private:
    void branche(bool gauche);
    void nuages(bool gauche);
};
