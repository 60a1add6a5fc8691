// Whole spreads of the open book as the book scene shows them: a game spread of each opponent
// (the poem's first stanza half filled, the illustration page after its entrance, the hero
// carrying a word it took from a source), each panel open over a game spread, the
// introduction spread, and the won and lost result spreads of each opponent.
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageFinDroite.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/Poesie.h"
#include "displayObjects/RetourMenuScreen.h"
#include "lang/Math.h"
#include "renders/BookSpread.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "scenes/GameScene.h"
#include "shell/Constants.h"

namespace {

const char* const kGenres[] = {"fee", "ogre", "dragon", "sorciere"};

// The opponent of rank 2 of its kind, drawn by the book scene's own draw so that the sources
// show its real good and bad words.
void drawOpponent(const std::string& genre) {
    opponent(genre);
    const int wanted = Constants::opposant;
    GameScene book;
    do book.setupData();
    while (Constants::opposant != wanted);
}

// Sends the hero to the first source whose word is shown, as a tap on that word would, lets it
// walk there and take the word, then walks it to the middle of the ring of sources, where its
// label reads alone.
void takeAWord(RenderStudio& studio, PageIllustration& page) {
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

// A game spread of that opponent, updated every frame as the book scene does.
void gameSpread(RenderStudio& studio, const std::string& genre) {
    drawOpponent(genre);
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
}

RenderJobs::Add games("spread_game", [](RenderStudio& studio) {
    for (const char* genre : kGenres) {
        gameSpread(studio, genre);
        studio.save(std::string("spread_game_") + genre);
        studio.clear();
    }
});

template <class Panel>
void panelOverGame(RenderStudio& studio, const std::string& file) {
    gameSpread(studio, "ogre");
    auto panel = std::make_shared<Panel>();
    studio.canvas().addChild(panel);
    Constants::pause = true;
    panel->ouvrir();
    studio.advance(600);
    studio.save(file);
    Constants::pause = false;
}

RenderJobs::Add help("spread_panel_help", [](RenderStudio& studio) {
    panelOverGame<PauseScreen>(studio, "spread_panel_help");
});
RenderJobs::Add leave("spread_panel_leave", [](RenderStudio& studio) {
    panelOverGame<RetourMenuScreen>(studio, "spread_panel_leave");
});

// The introduction or result spread; the right page updated every frame.
void endSpread(RenderStudio& studio, const std::string& mode, const std::string& file) {
    openBook(studio.canvas());
    studio.canvas().addChild(std::make_shared<PageFinGauche>(mode));
    auto right = std::make_shared<PageFinDroite>(mode);
    studio.canvas().addChild(right);
    studio.onFrame([right] { right->update(); });
    // Long enough for the hearts or the smoke to rise and the frog to swell once.
    studio.advance(2700);
    studio.save(file);
    studio.clear();
}

RenderJobs::Add intro("spread_intro", [](RenderStudio& studio) {
    Constants::opposantGenre = "null";
    endSpread(studio, "intro", "spread_intro");
});

RenderJobs::Add results("spread_result", [](RenderStudio& studio) {
    for (const char* genre : kGenres) {
        opponent(genre);
        Constants::fondFee = 0xE2DA91;  // as the fairy's game page left it
        Constants::scoreMin = 5;
        Constants::score = 5;
        endSpread(studio, "fin", std::string("spread_result_") + genre + "_won");
        Constants::score = 4;
        endSpread(studio, "fin", std::string("spread_result_") + genre + "_lost");
    }
});

}  // namespace
