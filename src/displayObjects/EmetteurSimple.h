#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

class Texture;

// Particles of one texture, each of its own random size and angle, rising in a cone from a
// point, one every 20 ticks of the game clock (the smoke over a lost opponent).
class EmetteurSimple : public Sprite {
public:
    EmetteurSimple() = default;

    // Where particles start; the owner may move it (later particles start from there).
    std::shared_ptr<Point> origine;
    bool actif = false;
    int ticksDepart = 0;
    int ticks = 0;
    int delai = 0;

    // Builds the pool of 15 particles and starts the timer. Once, before the first update.
    void setup(std::shared_ptr<Point> origine, std::shared_ptr<Texture> texture);
    void update();
    void ajouteParticule();

protected:
    void onDispose() override;
};
