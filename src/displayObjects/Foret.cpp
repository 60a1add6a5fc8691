#include "displayObjects/Foret.h"

#include <cmath>
#include <cstdint>

#include "platform/lang/Math.h"
#include "platform/lang/Std.h"

namespace {
constexpr std::uint32_t kVerte[3] = {0x23A667, 0x158760, 0x117351};
constexpr std::uint32_t kAutomne[3] = {0xDB9B10, 0xC55C10, 0x813027};

// A tree further back is seen through more air: each row in front of it moves its tint this far
// towards the pale blue of distance, so that two crowns at one x read as two trees.
constexpr double kAirParRang = 0.16;
constexpr std::uint32_t kLointain = 0xD4E4EE;

std::uint32_t auLoin(std::uint32_t teinte, int rangsDevant) {
    const double part = kAirParRang * rangsDevant;
    std::uint32_t resultat = 0;
    for (int decalage : {16, 8, 0}) {
        const double proche = (teinte >> decalage) & 0xFF, loin = (kLointain >> decalage) & 0xFF;
        resultat |= static_cast<std::uint32_t>(std::lround(proche + (loin - proche) * part)) << decalage;
    }
    return resultat;
}
}  // namespace

Foret::Foret(int variante) {
    const auto& palette = variante % 2 == 0 ? kAutomne : kVerte;
    addChild(nouveauSol());
    rangee(true, palette);
    rangee(false, palette);
}

void Foret::rangee(bool gauche, const std::uint32_t (&palette)[3]) {
    const int c = Std::toInt(Math::random() * 2 + 3);
    const double pas = 400.0 / c;
    for (int i = 0; i < c; ++i) {
        auto arbre = piece("arbre0", Std::toInt(Math::random() * 8 + 1));
        piedAuCentre(*arbre);
        arbre->setX(gauche ? Math::random() * 135 - 290 + 40 : 290 - Math::random() * 135 - 40);
        arbre->setY(i * pas + Math::random() * 20 - 220);
        arbre->setColor(auLoin(palette[Std::toInt(Math::random() * 3)], c - 1 - i));
        addChild(arbre);
    }
}
