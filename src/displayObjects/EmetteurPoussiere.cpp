/*
 * Leaves fading dust dots under the moving hero, using a pool of 15 child particles. setup fills
 * the pool and must run first. Each update advances every particle. Once delai ticks of
 * Constants::tick have passed and the hero has a speed, ajouteParticule reuses the particle
 * Particule::premiereLibre returns and restarts the timer.
 */
#include "displayObjects/EmetteurPoussiere.h"

#include "displayObjects/Hero.h"
#include "displayObjects/Particule.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

void EmetteurPoussiere::setup(std::shared_ptr<Hero> hero) {
    setY(-200);
    actif = true;
    origine = std::move(hero);
    ticks = 0;
    ticksDepart = Constants::tick;
    delai = 2;
    pas = 6;
    for (int i = 0; i < 15; ++i) {
        auto point = std::make_shared<Particule>(Interface::assets()->getTexture("ogre_oeil"));
        addChild(point);
        point->setAlpha(0);
        point->setScaleX(0.4);
        point->setScaleY(0.4);
        point->effacement = 0.05;
        point->alignPivot();
    }
}

void EmetteurPoussiere::update() {
    Particule::updateAll(*this);
    ticks = Constants::tick - ticksDepart;
    // While the hero stands the timer is not restarted: its first step is dusted at once.
    if (ticks >= delai && (origine->vitesseX != 0 || origine->vitesseY != 0)) ajouteParticule();
}

void EmetteurPoussiere::ajouteParticule() {
    if (auto point = Particule::premiereLibre(*this)) {
        point->setAlpha(1);
        point->setX(origine->x());
        // Dots start 70 plus pas below the hero's bottom edge. pas flips sign on each emission, so
        // they alternate at +6 and -6 from that line.
        point->setY(origine->y() + origine->height() + 70 + pas);
        pas = -pas;
        point->vitesseX = 0;
        point->vitesseY = 0;
        point->setAlpha(0.7);
    }
    ticks = 0;
    ticksDepart = Constants::tick;
}

void EmetteurPoussiere::onDispose() {
    origine = nullptr;
    Sprite::onDispose();
}
