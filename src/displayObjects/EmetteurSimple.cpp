/*
 * Emits particles in a cone from a shared point, using a pool of 15 children built by setup, which
 * must run before update. Each update advances all particles. Every delai ticks of the game clock,
 * ajouteParticule launches a free particle from origine's coordinates at that moment.
 */
#include "displayObjects/EmetteurSimple.h"

#include <numbers>

#include "displayObjects/Particule.h"
#include "platform/lang/Math.h"
#include "shell/Constants.h"

void EmetteurSimple::setup(std::shared_ptr<Point> point, std::shared_ptr<Texture> texture) {
    actif = true;
    origine = std::move(point);
    ticks = 0;
    ticksDepart = Constants::tick;
    delai = 20;
    for (int i = 0; i < 15; ++i) {
        auto particule = std::make_shared<Particule>(texture);
        addChild(particule);
        particule->setAlpha(0);
        // The scale lies in [0.25, 0.5); for example, a random 0.6 gives 0.4.
        const double scale = 0.25 * Math::random() + 0.25;
        particule->setScaleX(scale);
        particule->setScaleY(scale);
        particule->setRotation(2 * std::numbers::pi * Math::random());
        particule->effacement = 0.01;
        particule->alignPivot();
    }
}

void EmetteurSimple::update() {
    Particule::updateAll(*this);
    ticks = Constants::tick - ticksDepart;
    if (ticks >= delai) ajouteParticule();
}

void EmetteurSimple::ajouteParticule() {
    if (auto particule = Particule::premiereLibre(*this)) particule->lanceEnCone(origine->x, origine->y);
    // The timer restarts even when every particle is still live.
    ticks = 0;
    ticksDepart = Constants::tick;
}

void EmetteurSimple::onDispose() {
    origine = nullptr;
    Sprite::onDispose();
}
