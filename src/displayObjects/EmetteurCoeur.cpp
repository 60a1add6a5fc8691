/*
 * Keeps a pool of 15 heart particles that start transparent. While active, update launches the
 * first free heart once the wait delai has passed, then restarts the count; if no heart is free,
 * the count still restarts.
 */
#include "displayObjects/EmetteurCoeur.h"

#include "displayObjects/Particule.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

void EmetteurCoeur::setup(std::shared_ptr<Point> point) {
    setY(-200);
    actif = false;
    origine = std::move(point);
    // y is -200 at this point, so origine.y grows by 200: a point at 50 becomes 250 in the
    // emitter's space.
    origine->y -= y();
    ticks = 0;
    ticksDepart = Constants::tick;
    delai = 60;
    for (int i = 0; i < 15; ++i) {
        auto coeur = std::make_shared<Particule>(Interface::assets()->getTexture("coeur"));
        addChild(coeur);
        coeur->setAlpha(0);
        coeur->effacement = 0.018;
    }
}

void EmetteurCoeur::update() {
    Particule::updateAll(*this);
    ticks = Constants::tick - ticksDepart;
    // Hearts start only after reduitTimer has set actif; before that, update only moves the
    // particles.
    if (ticks >= delai && actif) ajouteCoeur();
}

void EmetteurCoeur::ajouteCoeur() {
    if (auto coeur = Particule::premiereLibre(*this)) coeur->lanceEnCone(origine->x, origine->y);
    ticks = 0;
    ticksDepart = Constants::tick;
}

void EmetteurCoeur::reduitTimer() {
    // delai starts at 60, so after five good words hearts come every 45 ticks.
    delai -= 3;
    actif = true;
}
