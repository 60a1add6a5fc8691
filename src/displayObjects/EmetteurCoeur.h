#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

// Hearts rising in a cone above the opponent. Silent until the first good word; every good
// word shortens the wait between two hearts by 3 ticks, without a lower bound.
class EmetteurCoeur : public Sprite {
public:
    EmetteurCoeur() = default;

    // Where hearts start, in the parent's coordinates as the owner gave it; setup shifts the
    // point itself into the emitter's own space. The owner may move it afterwards.
    std::shared_ptr<Point> origine;
    bool actif = false;
    int ticksDepart = 0;
    int ticks = 0;
    int delai = 0;

    // Places the emitter at y -200, builds the pool of 15 hearts, starts the timer inactive.
    void setup(std::shared_ptr<Point> origine);
    void update();
    void ajouteCoeur();
    // A good word: 3 ticks less between hearts, and the hearts start.
    void reduitTimer();
};
