#pragma once
// The open book as the render jobs lay it out, the book scene's way of filling a poem, and a
// game spread as the book scene shows it.
#include <memory>
#include <string>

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
#include "platform/lang/Utf8.h"
#include "renders/RenderStudio.h"
#include "scenes/DonneesChapitre.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/Jugement.h"
#include "utils/TypeMot.h"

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

// Writes words into the first `count` holes of the current stanza as the book scene does: each a
// word of the hole's kind from the chapter's lists (which the opponent's gender chose), good and
// bad in turn, judged as the game judges it and in its kind's colour, the hole hidden and removed.
inline void remplit(Poesie& page, int count) {
    for (int n = 0; n < count && page.trous->numChildren() > 0; ++n) {
        auto& hole = static_cast<Image&>(*page.trous->getChildAt(0));
        const TypeMot* kind = TypeMot::de("nom");
        for (const TypeMot& k : TypeMot::kTous)
            if (k.couleurTrou == hole.color()) kind = &k;
        const bool wanted = n % 2 == 0;
        const auto& list = kind->liste(wanted) && !kind->liste(wanted)->empty() ? kind->liste(wanted) : kind->liste(!wanted);
        // Words 13 apart in their list: neighbouring holes get unlike words, and a second stanza
        // other words than the first.
        const std::size_t draw = 13 * (n + 8 * static_cast<std::size_t>(page.strophesFinies));
        const std::string word = Utf8::encode((*list)[draw % list->size()]);
        page.ajouteMot(word, kind->couleurLettre, Point(hole.x(), hole.y()), Jugement::bon(word, kind));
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

// The opponent of that rank of its kind, drawn by the chapter's own draw so that its word lists
// are the ones the game makes for it: its good and bad words, in its gender.
inline void drawOpponent(const std::string& genre, int rank) {
    opponent(genre, rank);
    const int wanted = Constants::opposant;
    DonneesChapitre chapter;
    do chapter.setupData();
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
    remplit(*poem, (poem->trous->numChildren() + 1) / 2);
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
