// The left pages of the book (introduction, results, poem) and the two panels, on the open book.
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Button.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/Poesie.h"
#include "platform/lang/Math.h"
#include "platform/lang/Xml.h"
#include "displayObjects/RetourMenuScreen.h"
#include "renders/BookSpread.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {

// Opens the book, puts the page over it, lets 100 ms of frames run and saves at the 900 x 900
// window; the page is moved into the canvas, which then holds it until the next clear.
void leftPage(RenderStudio& studio, std::shared_ptr<DisplayObject> page, const std::string& file) {
    openBook(studio.canvas());
    studio.canvas().addChild(std::move(page));
    studio.advance(100);
    studio.save(file);
}

RenderJobs::Add intro("pages_intro_left", [](RenderStudio& studio) {
    leftPage(studio, std::make_shared<PageFinGauche>("intro"), "pages_intro_left");
});

// Eight pictures, one per genre and outcome; a score equal to scoreMin gives the won picture, one
// below it the lost one.
RenderJobs::Add results("pages_result_left", [](RenderStudio& studio) {
    for (const char* genre : {"dragon", "fee", "ogre", "sorciere"}) {
        for (const bool won : {true, false}) {
            // Set before the page is built and again on every pass, since clear() after each
            // picture puts the starting state back.
            Constants::opposantGenre = genre;
            Constants::scoreMin = 5;
            Constants::score = won ? 5 : 4;
            leftPage(studio, std::make_shared<PageFinGauche>("fin"),
                     std::string("pages_result_left_") + genre + (won ? "_won" : "_lost"));
            studio.clear();
        }
    }
});

// The first stanza half filled, a heart rising from the last good word.
RenderJobs::Add poemHalf("pages_poem_half", [](RenderStudio& studio) {
    // Each genre gets its own stanza from a chapter of its opponent.
    for (const char* genre : {"fee", "dragon"}) {
        drawOpponent(genre, 2);
        // Seeded after drawOpponent, so the stanza and its words come out the same on every run
        // for that genre.
        Math::seed(genre[0] == 'f' ? 3 : 11);
        openBook(studio.canvas());
        auto page = std::make_shared<Poesie>();
        studio.canvas().addChild(page);
        page->ajouteStrophe();
        // Half the holes, rounded up: five holes give three filled words.
        remplit(*page, (page->trous->numChildren() + 1) / 2);
        // No onFrame callback is set, so these eight calls are the page's only updates.
        for (int i = 0; i < 8; ++i) page->update();
        studio.advance(100);
        studio.save(std::string("pages_poem_half_") + genre);
        studio.clear();
    }
});

// Whole poems of two given stanzas of the book's file, complete, with the end button shown.
RenderJobs::Add poemFull("pages_poem_full", [](RenderStudio& studio) {
    // A copy of the full text file, put back once the two stanzas are drawn.
    const Xml textes = *Interface::assets()->getXml("xmlTextes");
    const std::vector<Xml> strophes = textes.elementsNamed("strophe");
    struct Poem {
        const char* genre;
        int first, second;
    };
    for (const Poem& poem : {Poem{"fee", 3, 4}, Poem{"sorciere", 0, 2}, Poem{"dragon", 4, 3}, Poem{"ogre", 1, 0}}) {
        drawOpponent(poem.genre, 2);
        openBook(studio.canvas());
        auto page = std::make_shared<Poesie>();
        studio.canvas().addChild(page);
        for (int k : {poem.first, poem.second}) {
            // Only the wanted stanza in the file, so that any draw gives it.
            std::string file = "<textes>";
            // The file holds stanza k five times and nothing else.
            for (int i = 0; i < 5; ++i) file += strophes[k].toString();
            // Replaces the asset under the same name that ajouteStrophe reads.
            Interface::assets()->addXml("xmlTextes", *Xml::parse(file + "</textes>").firstElement());
            page->ajouteStrophe();
            remplit(*page, 99);
            // Counts each finished stanza, two in all for a poem.
            ++page->strophesFinies;
        }
        // Later poems and jobs draw from the whole file again.
        Interface::assets()->addXml("xmlTextes", textes);
        page->boutonFin->setAlpha(1);
        studio.advance(100);
        studio.save(std::string("pages_poem_full_") + poem.genre);
        studio.clear();
    }
});

// Each panel open over the introduction and over a game page's poem.
template <class Panel>
void panelOpen(RenderStudio& studio, const std::string& file) {
    // Builds and clears the book twice: once under the introduction, once under a poem.
    for (const bool overPoem : {false, true}) {
        openBook(studio.canvas());
        if (overPoem) {
            opponent("ogre");
            Math::seed(5);
            auto poem = std::make_shared<Poesie>();
            studio.canvas().addChild(poem);
            poem->ajouteStrophe();
        } else {
            studio.canvas().addChild(std::make_shared<PageFinGauche>("intro"));
        }
        auto panel = std::make_shared<Panel>();
        studio.canvas().addChild(panel);
        // Pause stays on while the panel opens and the frames run; it is turned off again before
        // clear().
        Constants::pause = true;
        panel->ouvrir();
        // 600 ms of frames for the panel's opening.
        studio.advance(600);
        studio.save(file + (overPoem ? "_poem" : "_intro"));
        Constants::pause = false;
        studio.clear();
    }
}

RenderJobs::Add help("pages_panel_help", [](RenderStudio& studio) { panelOpen<PauseScreen>(studio, "pages_panel_help"); });
RenderJobs::Add leave("pages_panel_leave",
                      [](RenderStudio& studio) { panelOpen<RetourMenuScreen>(studio, "pages_panel_leave"); });

}  // namespace
