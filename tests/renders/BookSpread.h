#pragma once
// The open book as the render jobs lay it out, the book scene's way of filling a poem, and a
// game spread as the book scene shows it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/Poesie.h"
#include "platform/geom/Point.h"
#include "platform/lang/Math.h"
#include "renders/RenderStudio.h"
#include "scenes/GameScene.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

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

// The opponent of that rank (1 to 4) of its kind, as the book scene would have drawn it, in
// chapter 3.
inline void opponent(const std::string& genre, int rank = 2) {
    const int first = genre == "fee" ? 0 : genre == "ogre" ? 4 : genre == "dragon" ? 8 : 12;
    Constants::opposant = first + rank - 1;
    Constants::opposantGenre = genre;
    Constants::page = 3;
}

// The opponent of that rank of its kind, drawn by the book scene's own draw so that the sources
// show its real good and bad words.
inline void drawOpponent(const std::string& genre, int rank) {
    opponent(genre, rank);
    const int wanted = Constants::opposant;
    GameScene book;
    do book.setupData();
    while (Constants::opposant != wanted);
}

// Sends the hero to the first source whose word is shown, as a tap on that word would, lets it
// walk there and take the word, then walks it to the middle of the ring of sources, where its
// label reads alone.
inline void takeAWord(RenderStudio& studio, PageIllustration& page) {
    for (Generateur* source : {page.generateur0.get(), page.generateur1.get(), page.generateur2.get(),
                               page.generateur3.get()}) {
        if (!source->motTouchable) continue;
        const Rectangle word = source->spriteMot->getBounds(source->stage());
        page.hero->moveTouch(Point(word.x + word.width * 0.5, word.y + word.height * 0.5));
        studio.advance(1500);
        if (!page.hero->texteMot->text().empty()) break;
    }
    // Nothing under the label after the walk: a word with an accent.
    if (page.hero->texteMot->text().empty()) page.hero->changeText("\xE9toile", "nom");
    page.hero->moveTouch(page.localToGlobal(Point(0, 140)));
    studio.advance(1500);
}

// A game spread of that opponent, updated every frame as the book scene does; returns its
// illustration page.
inline std::shared_ptr<PageIllustration> gameSpread(RenderStudio& studio, const std::string& genre, int rank = 2) {
    drawOpponent(genre, rank);
    Math::seed(11);
    openBook(studio.canvas());
    auto poem = std::make_shared<Poesie>();
    studio.canvas().addChild(poem);
    poem->ajouteStrophe();
    remplit(*poem, (poem->trous->numChildren() + 1) / 2, genre == "fee" || genre == "sorciere");
    auto page = std::make_shared<PageIllustration>();
    page->setup();
    studio.canvas().addChild(page);
    page->apparitionIllustration();
    studio.onFrame([page, poem] {
        page->update();
        poem->update();
    });
    studio.advance(2600);
    takeAWord(studio, *page);
    return page;
}
