/*
 * Lays out the swamp scenery and makes its clouds drift. The constructor scatters lily pads on a
 * ground piece and adds a branch and a group of clouds on each side, each cloud with a random
 * phase. update then sways the clouds sideways.
 */
#include "displayObjects/Marecage.h"

#include <cmath>
#include <typeinfo>

#include "displayObjects/Nuage.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"

Marecage::Marecage() {
    auto sol = nouveauSol();
    const int n = Std::toInt(Math::random() * 8 + 8);
    for (int i = 0; i < n; ++i) {
        auto nenuphar = piece("nenuphar0", Std::toInt(Math::random() * 8 + 1));
        nenuphar->alignPivot();
        nenuphar->setX(Math::random() * 400 - 200);
        nenuphar->setY(Math::random() * 400 - 150 + 100);
        sol->addChild(nenuphar);
    }
    addChild(sol);
    enfonceSol(*sol);
    branche(true);
    branche(false);
    nuages(true);
    nuages(false);
}

void Marecage::branche(bool gauche) {
    auto branche = piece("branche0", Std::toInt(Math::random() * 5 + 1));
    miroirAuHasard(*branche);
    piedAuCentre(*branche);
    branche->setX(gauche ? Math::random() * 40 - 290 + 40 : 290 - Math::random() * 40 - 40);
    branche->setY(Math::random() * 20);
    addChild(branche);
}

void Marecage::nuages(bool gauche) {
    const int c = Std::toInt(Math::random() * 5 + 3);
    for (int i = 0; i < c; ++i) {
        auto nuage = piece<Nuage>("nuage0", Std::toInt(Math::random() * 7 + 1));
        nuage->sinusDebut = Math::random() * 100;
        piedAuCentre(*nuage);
        nuage->setX(gauche ? Math::random() * 250 - 290 + 40 : 290 - Math::random() * 250 - 40);
        nuage->setY(Math::random() * 300 - 400);
        const double demi = nuage->width() * 0.5;
        // A cloud whose edge passes -300 on the left or 280 on the right is moved back to touch
        // that bound. For example, width 100 at x -270 on the left moves to -250.
        if (gauche && nuage->x() - demi < -300) nuage->setX(demi - 300);
        if (!gauche && nuage->x() + demi > 280) nuage->setX(280 - demi);
        addChild(nuage);
    }
}

void Marecage::update() {
    Decor::update();
    for (const auto& child : children()) {
        DisplayObject& piece = *child;
        // Only objects of exactly type Nuage sway; any other piece is skipped.
        if (typeid(piece) != typeid(Nuage)) continue;
        auto& nuage = static_cast<Nuage&>(piece);
        // The step is 75 over the cloud's y, times a cosine of ticks plus its phase, so clouds
        // nearer y 0 sway further.
        nuage.setX(nuage.x() + (75 / nuage.y()) * std::cos((ticks + nuage.sinusDebut) / 35));
    }
}
