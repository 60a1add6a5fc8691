#pragma once
#include <memory>

#include "platform/display/Sprite.h"

class Hero;

// Dots of dust left under the walking hero, one every 2 ticks, alternately a little lower and
// a little higher; they stay where they fall and fade quickly.
class EmetteurPoussiere : public Sprite {
public:
    EmetteurPoussiere() = default;

    std::shared_ptr<Hero> origine;  // the hero, read at every update and emission
    bool actif = false;
    int ticksDepart = 0;
    int ticks = 0;
    int delai = 0;
    int pas = 0;  // offset of the next dot from the base line: 6 or -6

    // Places the emitter at y -200 and builds the pool of 15 dots. Once, before the first update.
    void setup(std::shared_ptr<Hero> hero);
    void update();
    void ajouteParticule();

protected:
    void onDispose() override;
};
