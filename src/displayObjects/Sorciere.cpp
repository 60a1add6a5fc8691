#include "displayObjects/Sorciere.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/Image.h"
#include "shell/Interface.h"

namespace {
struct Oeil {
    double x, y;
    double base;  // x of the eye, before the hero's offset, once the witch moves
};

// The eyes of each variant, in their order of creation. Variant 4 looks one unit further left
// once animated than where it is built.
const std::vector<Oeil> kYeux[4] = {
    {{22, 45, 22}, {65, 40, 65}},
    {{54, 22, 54}, {25, 50, 25}, {89, 43, 89}},
    {{42, 50, 42}, {106, 42, 106}},
    {{22, 43, 21}, {65, 38, 64}},
};

// How far below the top of the body (and its hat) the head's top stands, by variant.
constexpr double kHautTete[4] = {87, 39, 55, 85};
}  // namespace

Sorciere::Sorciere(int id) : _id(variante(id)) {
    sorciere = std::make_shared<Sprite>();
    auto corps = Interface::image(_id == 1 || _id == 4 ? "sorciere_corps01" : "sorciere_corps02");
    sorciere->addChild(corps);
    corps->setX(-corps->width() * 0.5);

    tete = std::make_shared<Sprite>();
    tete->addChild(Interface::image(nom("sorciere_tete0", _id)));
    for (const Oeil& oeil : kYeux[_id - 1]) {
        auto image = Interface::image("sorciere_oeil");
        image->alignPivot();
        image->setX(oeil.x);
        image->setY(oeil.y);
        tete->addChild(image);
    }
    tete->alignPivot();
    tete->setY(tete->height() * 0.5 + kHautTete[_id - 1]);
    sorciere->addChild(tete);
    addChild(sorciere);
}

void Sorciere::update(int heroX) {
    const double d = (heroX - 50.0) / 250;
    sorciere->setY(sorciere->y() + std::cos(ticks / 20.0) * 0.5);
    tete->setY(tete->y() + std::cos(ticks / 20.0 + std::numbers::pi) * 0.2);
    const auto& yeux = kYeux[_id - 1];
    const int premier = tete->numChildren() - static_cast<int>(yeux.size());
    for (std::size_t i = 0; i < yeux.size(); ++i)
        tete->getChildAt(premier + static_cast<int>(i))->setX(d + yeux[i].base);
    Opposant::update(heroX);
}
