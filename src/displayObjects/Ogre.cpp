/*
 * Builds the ogre from images once in setup, then moves its parts on every update from the ticks
 * since setup. update throws until setup has run. The legs stay still while tronc, which holds the
 * arms, the body and the head group, bobs.
 */
#include "displayObjects/Ogre.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/display/Image.h"
#include "shell/Interface.h"

Ogre::Ogre(int id) : _id(variante(id)) {}

void Ogre::setup() {
    Opposant::setup();
    tronc = std::make_shared<Sprite>();

    mBras1 = Interface::image("ogre_bras01");
    mBras1->setPivotX(150);
    mBras1->setPivotY(11);
    mBras1->setX(25);
    mBras1->setY(25);
    tronc->addChild(mBras1);
    mBras2 = Interface::image("ogre_bras02");
    mBras2->setPivotY(11);
    mBras2->setX(25);
    mBras2->setY(25);
    tronc->addChild(mBras2);

    mCorps = Interface::image(_id % 2 == 1 ? "ogre_corps01" : "ogre_corps02");
    mCorps->setPivotX(mCorps->width() * 0.5);
    tronc->addChild(mCorps);

    mGroupeTete = std::make_shared<Sprite>();
    auto tete = Interface::image(nom("ogre_tete0", _id));
    tete->setPivotX(tete->width() * 0.5);
    tete->setY(-15);
    mGroupeTete->addChild(tete);
    auto oeil = [this](double x, double y) {
        auto image = Interface::image("ogre_oeil");
        image->alignPivot();
        image->setX(x);
        image->setY(y);
        mGroupeTete->addChild(image);
        return image;
    };
    mOeil1 = oeil(-24, 35);
    mOeil2 = oeil(25, 38);
    tronc->addChild(mGroupeTete);

    auto jambe1 = Interface::image("ogre_jambe01");
    jambe1->setX(-60);
    jambe1->setY(200);
    addChild(jambe1);
    auto jambe2 = Interface::image("ogre_jambe02");
    jambe2->setX(5);
    jambe2->setY(200);
    addChild(jambe2);
    addChild(tronc);
}

void Ogre::update(int heroX) {
    if (!tronc) throw std::logic_error("Ogre::update before setup");
    // The eyes' shift follows the hero: at x 280 they sit at their place, and at x 0 they move 2.8
    // units left.
    const double d = (heroX - 280.0) / 100;
    const double s = std::sin(ticks / 20.0 + std::numbers::pi);
    const double c = std::cos(ticks / 20.0);

    mOeil2->setX(d + 25);
    mOeil1->setX(d - 24);
    // The two arms swing against each other, around opposite tilts of π/15, over a cycle of 2π ×
    // 20 ≈ 126 ticks.
    mBras1->setRotation((1 - c) / 20 + std::numbers::pi / 15);
    mBras2->setRotation(c / 20 - std::numbers::pi / 15);
    // Each frame adds to the current scale, so the change, not the scale, follows the sine, and
    // the belly swells and shrinks around its size.
    mCorps->setScaleX(mCorps->scaleX() + std::sin(ticks / 20.0) * 0.0015);
    mGroupeTete->setY(mGroupeTete->y() + s * 0.2);
    // The head group sits inside tronc, so on screen it bobs twice as far as the body.
    tronc->setY(tronc->y() + s * 0.2);
    // The base update runs last, so this frame's motion uses the ticks counted on the previous
    // frame.
    Opposant::update(heroX);
}
