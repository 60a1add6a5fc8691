// The left pages of the book (introduction, results, poem) and the two panels, on the open book.
#include <string>
#include <vector>

#include "display/Image.h"
#include "display/Sprite.h"
#include "display/Button.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/Poesie.h"
#include "lang/Math.h"
#include "lang/Xml.h"
#include "displayObjects/RetourMenuScreen.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "textures/AssetManager.h"

namespace {

std::shared_ptr<Image> picture(const std::string& name) {
    return std::make_shared<Image>(Interface::assets()->getTexture(name));
}

// The open book as the book scene lays it out: both halves of the back cover, the right page's
// background and a blank right page.
void openBook(RenderStudio& studio) {
    Sprite& canvas = studio.canvas();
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

void leftPage(RenderStudio& studio, std::shared_ptr<DisplayObject> page, const std::string& file) {
    openBook(studio);
    studio.canvas().addChild(std::move(page));
    studio.advance(100);
    studio.save(file);
}

RenderJobs::Add intro("pages_intro_left", [](RenderStudio& studio) {
    leftPage(studio, std::make_shared<PageFinGauche>("intro"), "pages_intro_left");
});

RenderJobs::Add results("pages_result_left", [](RenderStudio& studio) {
    for (const char* genre : {"dragon", "fee", "ogre", "sorciere"}) {
        for (const bool won : {true, false}) {
            Constants::opposantGenre = genre;
            Constants::scoreMin = 5;
            Constants::score = won ? 5 : 4;
            leftPage(studio, std::make_shared<PageFinGauche>("fin"),
                     std::string("pages_result_left_") + genre + (won ? "_won" : "_lost"));
            studio.clear();
        }
    }
});

// Writes words into the first `count` holes of the current stanza as the book scene does: each in
// its kind's colour, every other one good, the hole hidden and removed.
void remplit(Poesie& page, int count, bool feminine) {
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

// The opponent of rank 2 of its kind, as the book scene would have drawn it.
void opponent(const std::string& genre) {
    const int first = genre == "fee" ? 0 : genre == "ogre" ? 4 : genre == "dragon" ? 8 : 12;
    Constants::opposant = first + 1;
    Constants::opposantGenre = genre;
    Constants::page = 3;
}

// The first stanza half filled, a heart rising from the last good word.
RenderJobs::Add poemHalf("pages_poem_half", [](RenderStudio& studio) {
    for (const char* genre : {"fee", "dragon"}) {
        opponent(genre);
        Math::seed(genre[0] == 'f' ? 3 : 11);
        openBook(studio);
        auto page = std::make_shared<Poesie>();
        studio.canvas().addChild(page);
        page->ajouteStrophe();
        remplit(*page, (page->trous->numChildren() + 1) / 2, genre[0] == 'f');
        for (int i = 0; i < 8; ++i) page->update();
        studio.advance(100);
        studio.save(std::string("pages_poem_half_") + genre);
        studio.clear();
    }
});

// Whole poems of two given stanzas of the book's file, complete, with the end button shown.
RenderJobs::Add poemFull("pages_poem_full", [](RenderStudio& studio) {
    const Xml textes = *Interface::assets()->getXml("xmlTextes");
    const std::vector<Xml> strophes = textes.elementsNamed("strophe");
    struct Poem {
        const char* genre;
        int first, second;
    };
    for (const Poem& poem : {Poem{"fee", 3, 4}, Poem{"sorciere", 0, 2}, Poem{"dragon", 4, 3}, Poem{"ogre", 1, 0}}) {
        opponent(poem.genre);
        openBook(studio);
        auto page = std::make_shared<Poesie>();
        studio.canvas().addChild(page);
        for (int k : {poem.first, poem.second}) {
            // Only the wanted stanza in the file, so that any draw gives it.
            std::string file = "<textes>";
            for (int i = 0; i < 5; ++i) file += strophes[k].toString();
            Interface::assets()->addXml("xmlTextes", *Xml::parse(file + "</textes>").firstElement());
            page->ajouteStrophe();
            remplit(*page, 99, poem.genre[0] == 'f' || poem.genre[0] == 's');
            ++page->strophesFinies;
        }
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
    for (const bool overPoem : {false, true}) {
        openBook(studio);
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
        Constants::pause = true;
        panel->ouvrir();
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
