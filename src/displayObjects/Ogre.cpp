#include "displayObjects/Ogre.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/display/Image.h"

Ogre::Ogre(int id) : _id(variante(id)) {}

void Ogre::setup() {
    Opposant::setup();
    tronc = std::make_shared<Sprite>();

    auto bras1 = partie("ogre_bras01");
    bras1->setPivotX(150);
    bras1->setPivotY(11);
    bras1->setX(25);
    bras1->setY(25);
    tronc->addChild(bras1);
    auto bras2 = partie("ogre_bras02");
    bras2->setPivotY(11);
    bras2->setX(25);
    bras2->setY(25);
    tronc->addChild(bras2);

    auto corps = partie(_id % 2 == 1 ? "ogre_corps01" : "ogre_corps02");
    corps->setPivotX(corps->width() * 0.5);
    tronc->addChild(corps);

    auto groupeTete = std::make_shared<Sprite>();
    auto tete = partie(nom("ogre_tete0", _id));
    tete->setPivotX(tete->width() * 0.5);
    tete->setY(-15);
    groupeTete->addChild(tete);
    for (auto [x, y] : {std::pair{-24.0, 35.0}, std::pair{25.0, 38.0}}) {
        auto oeil = partie("ogre_oeil");
        oeil->alignPivot();
        oeil->setX(x);
        oeil->setY(y);
        groupeTete->addChild(oeil);
    }
    tronc->addChild(groupeTete);

    auto jambe1 = partie("ogre_jambe01");
    jambe1->setX(-60);
    jambe1->setY(200);
    addChild(jambe1);
    auto jambe2 = partie("ogre_jambe02");
    jambe2->setX(5);
    jambe2->setY(200);
    addChild(jambe2);
    addChild(tronc);
}

void Ogre::update(int heroX) {
    if (!tronc) throw std::logic_error("Ogre::update before setup");
    const double d = (heroX - 280.0) / 100;
    const double s = std::sin(ticks / 20.0 + std::numbers::pi);
    const double c = std::cos(ticks / 20.0);

    auto& groupeTete = static_cast<DisplayObjectContainer&>(*tronc->getChildAt(-1));
    groupeTete.getChildAt(-1)->setX(d + 25);
    groupeTete.getChildAt(-2)->setX(d - 24);
    tronc->getChildAt(0)->setRotation((1 - c) / 20 + std::numbers::pi / 15);
    tronc->getChildAt(1)->setRotation(c / 20 - std::numbers::pi / 15);
    auto corps = tronc->getChildAt(-2);
    corps->setScaleX(corps->scaleX() + std::sin(ticks / 20.0) * 0.0015);
    groupeTete.setY(groupeTete.y() + s * 0.2);
    tronc->setY(tronc->y() + s * 0.2);
    Opposant::update(heroX);
}
