#pragma once
// The open book as the render jobs lay it out, and the book scene's way of filling a poem.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/Image.h"
#include "display/Sprite.h"
#include "displayObjects/Poesie.h"
#include "geom/Point.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "textures/AssetManager.h"

// Both halves of the back cover, the right page's background and a blank right page, as the
// book scene lays them out.
inline void openBook(DisplayObjectContainer& canvas) {
    auto picture = [](const std::string& name) {
        return std::make_shared<Image>(Interface::assets()->getTexture(name));
    };
    for (const double side : {1.0, -1.0}) {
        auto dos = picture("couverture_dos");
        dos->setScaleX(side);
        dos->setPivotX(dos->width());
        dos->setPivotY(dos->height() * 0.5);
        dos->setX(700);
        dos->setY(540);
        canvas.addChild(dos);
    }
    auto droite = picture("page_droite");
    droite->setColor(0xFBF4E8);
    droite->setScaleX(-1);
    droite->setX(699 + droite->width());
    droite->setY((1080 - droite->height()) / 2);
    canvas.addChild(droite);
}

// Writes words into the first `count` holes of the current stanza as the book scene does: each in
// its kind's colour, every other one good, the hole hidden and removed.
inline void remplit(Poesie& page, int count, bool feminine) {
    struct Kind {
        std::uint32_t hole, ink;
        std::vector<std::string> words;
    };
    const Kind kinds[] = {{0xD5B9D5, 0x8B2E8A, {"bisou", "lune", "fleur"}},
                          {0x78A371, 0x2C6223, {"chanter", "danser", "briller"}},
                          {0x7983B4, 0x202F7C, feminine ? std::vector<std::string>{"jolie", "douce", "gentille"}
                                                        : std::vector<std::string>{"joli", "doux", "gentil"}}};
    for (int n = 0; n < count && page.trous->numChildren() > 0; ++n) {
        auto& hole = static_cast<Image&>(*page.trous->getChildAt(0));
        const Kind* kind = &kinds[0];
        for (const Kind& k : kinds)
            if (k.hole == hole.color()) kind = &k;
        page.ajouteMot(kind->words[n % kind->words.size()], kind->ink, Point(hole.x(), hole.y()), n % 2 == 0);
        hole.setVisible(false);
        page.enleveTrouInactif();
    }
}

// The opponent of rank 2 of its kind, as the book scene would have drawn it, in chapter 3.
inline void opponent(const std::string& genre) {
    const int first = genre == "fee" ? 0 : genre == "ogre" ? 4 : genre == "dragon" ? 8 : 12;
    Constants::opposant = first + 1;
    Constants::opposantGenre = genre;
    Constants::page = 3;
}
