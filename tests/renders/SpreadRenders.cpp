// Whole spreads of the open book as the book scene shows them: a game spread of each opponent
// (the poem's first stanza half filled, the illustration page after its entrance, the hero
// carrying a word it took from a source), each panel open over a game spread, the
// introduction spread, and the won and lost result spreads of each opponent.
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "displayObjects/PageFinDroite.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/RetourMenuScreen.h"
#include "renders/BookSpread.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Constants.h"

namespace {

const char* const kGenres[] = {"fee", "ogre", "dragon", "sorciere"};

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
        // Set anew for each spread: clearing after one puts the starting state back.
        for (const bool won : {true, false}) {
            opponent(genre);
            Constants::fondFee = 0xE2DA91;  // as the fairy's game page left it
            Constants::scoreMin = 5;
            Constants::score = won ? 5 : 4;
            endSpread(studio, "fin", std::string("spread_result_") + genre + (won ? "_won" : "_lost"));
        }
    }
});

}  // namespace
