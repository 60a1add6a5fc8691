#pragma once
#include <memory>

#include "platform/display/Image.h"

class DisplayObjectContainer;
class Texture;

// A picture that drifts by a fixed step and fades by a fixed amount at every update. It is
// live while its alpha is above 0 and free once it has faded out; emitters keep a fixed pool
// of them and revive the free ones.
class Particule : public Image {
public:
    explicit Particule(std::shared_ptr<Texture> texture);

    double vitesseX = 0;    // change of x per update
    double vitesseY = 0;    // change of y per update; negative goes up
    double effacement = 0;  // alpha lost per update

    // One step of motion and fading; a free particle stays where it is.
    void update();

    // Sends a revived particle from (x, y) at one unit per update, in a cone of 90 degrees
    // around straight up.
    void lanceEnCone(double x, double y);

    // The pools: every child of `pool` is a particle.
    static void updateAll(const DisplayObjectContainer& pool);
    // The first free particle of the pool, from the first child on, or null.
    static std::shared_ptr<Particule> premiereLibre(const DisplayObjectContainer& pool);
};
