/*
 * The constructor makes the sprite sol, tries to lay a random number n of slabs on it, then calls
 * enfonceSol. Each slab gets a random quarter-turn rotation and up to kPlacesEssayees random
 * spots; it stays at the first one that overlaps no earlier slab.
 */
#include "displayObjects/Volcan.h"

#include <cmath>
#include <numbers>

#include "platform/lang/Math.h"
#include "platform/lang/Std.h"

namespace {
// Strict: slabs that only share an edge do not overlap.
bool chevauche(const DisplayObject& a, const DisplayObject& b) {
    return std::abs(a.x() - b.x()) < a.width() * 0.5 + b.width() * 0.5 &&
           std::abs(a.y() - b.y()) < a.height() * 0.5 + b.height() * 0.5;
}
}  // namespace

Volcan::Volcan() {
    const int n = Std::toInt(Math::random() * 8 + 8);
    auto sol = nouveauSol();
    addChild(sol);
    for (int i = 0; i < n; ++i) poseDalle(*sol);
    enfonceSol(*sol);
}

void Volcan::poseDalle(Sprite& sol) {
    auto dalle = piece("dalle0", Math::floor(Math::random() * 6 + 1.5));
    dalle->setRotation(Math::floor(Math::random() * 4 + 0.5) * std::numbers::pi / 2);
    dalle->alignPivot();
    sol.addChild(dalle);
    // The new slab is the last child, so indices below this cover only the earlier slabs.
    const int anciennes = sol.numChildren() - 1;
    for (int essai = 0; essai < kPlacesEssayees; ++essai) {
        dalle->setX(Math::random() * 400 - 200);
        dalle->setY(Math::random() * 500 - 250 + 100);
        bool libre = true;
        for (int j = 0; j < anciennes && libre; ++j) libre = !chevauche(*dalle, *sol.getChildAt(j));
        if (libre) return;
    }
    sol.removeChild(dalle.get(), true);
}
