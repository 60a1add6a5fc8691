/*
 * Builds the ogre's mountain decor: a ground from nouveauSol, then one row of bone piles per side.
 * Each row spreads its piles down the page at random offsets, and a pile that is too wide is
 * pulled back inside fixed bounds.
 */
#include "displayObjects/Montagne.h"

#include "platform/lang/Math.h"
#include "platform/lang/Std.h"

Montagne::Montagne() {
    const int gauche = Std::toInt(Math::random() * 2 + 2);
    addChild(nouveauSol());
    rangee(true, gauche);
    rangee(false, Std::toInt(Math::random() * 2 + 3));
}

void Montagne::rangee(bool gauche, int c) {
    // The spacing between the piles of a row: with c = 3 the piles start about 133 units apart,
    // from y -300 downwards.
    const double pas = 400.0 / c;
    for (int i = 0; i < c; ++i) {
        // The floor of [1.5, 5.5) gives 1 to 5, with 1 and 5 half as likely as 2, 3 and 4.
        auto os = piece("os0", Math::floor(Math::random() * 4 + 1.5));
        miroirAuHasard(*os);
        piedAuCentre(*os);
        os->setX(gauche ? Math::random() * 120 - 290 + 40 : 290 - Math::random() * 120 - 40);
        os->setY(i * pas + Math::random() * 20 - 300);
        // Wide piles are pulled back towards the page.
        if (gauche && os->x() - os->width() * 0.5 < -320) os->setX(os->width() * 0.5 - 320);
        if (!gauche && os->x() + os->width() > 390) os->setX(390 - os->width());
        addChild(os);
    }
}
