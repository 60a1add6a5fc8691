#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

// The chapter's opponent: a figure put together from body-part images, built once and then
// animated by its owner's update calls. Each figure keeps the parts it moves; their child
// orders decide what is drawn over what.
class Opposant : public Sprite {
public:
    Opposant();

    int ticksDepart = 0;  // Constants::tick when setup last ran
    int ticks = 0;        // ticks since then, as computed by the last update

    // Called once before the first update; the dragon, the fairy and the ogre build here.
    virtual void setup();
    // One frame; heroX is the hero's x on the illustration page, 0 on the other pages.
    virtual void update(int heroX);

protected:
    // The figures exist in variants 1 to 4 only: another one throws std::invalid_argument.
    static int variante(int id);
    // The texture name of a variant: "ogre_tete0" and 3 make "ogre_tete03".
    static std::string nom(const std::string& prefixe, int numero);
};
