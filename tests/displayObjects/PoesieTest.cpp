// The poem page: its head lines, the stanza layout with the holes' room, the feminine rewriting
// as the book does it (odd results included), the placed words, the one heart and the disposal.
#include <set>

#include "displayObjects/PageFixture.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "displayObjects/Particule.h"
#include "displayObjects/Poesie.h"
#include "platform/lang/Math.h"
#include "platform/lang/Xml.h"

namespace {

// Builds Poesie pages on the fixture's scene; the static helpers reach stanzas, lines, text pieces
// and holes purely by child index, so they assume the layout the tests check.
class PoesieTest : public PageFixture {
protected:
    // The stanza file made of these stanzas (the inside of each "strophe" element).
    static void useStanzas(const std::vector<std::string>& stanzas) {
        // Each call replaces the registered "xmlTextes" file, so the stanza source of any page
        // built afterwards is exactly these stanzas.
        std::string text = "<textes>";
        for (const auto& s : stanzas) text += "<strophe>" + s + "</strophe>";
        Interface::assets()->addXml("xmlTextes", *Xml::parse(text + "</textes>").firstElement());
    }
    // The same stanza five times, so that every draw gives it.
    static void useStanza(const std::string& stanza) { useStanzas(std::vector<std::string>(5, stanza)); }

    std::shared_ptr<Poesie> poem(const std::string& genre = "dragon") {
        // The genre is set before construction so that the page being built sees it.
        Constants::opposantGenre = genre;
        auto page = std::make_shared<Poesie>();
        scene->addChild(page);
        return page;
    }
    // Negative indices count from the end: -1 is the page's newest stanza, -2 the one before it.
    static Sprite& stanza(Poesie& page, int fromEnd = -1) { return static_cast<Sprite&>(*page.getChildAt(fromEnd)); }
    static Sprite& line(Sprite& stanza, int index) { return static_cast<Sprite&>(*stanza.getChildAt(index)); }
    static TextField& piece(Sprite& line, int index) { return static_cast<TextField&>(*line.getChildAt(index)); }
    // Holes are children of the page's trous container, not of the stanza they belong to.
    static Image& hole(Poesie& page, int index) { return static_cast<Image&>(*page.trous->getChildAt(index)); }
};

// Each case is a stanza with one text piece and one noun hole; only "fee" and "sorciere" get the
// rewritten text, while "dragon" and "ogre" keep the piece unchanged.
TEST_F(PoesieTest, TheFairyAndTheWitchHearEveryPieceInTheFeminine) {
    struct Case {
        std::string piece, feminine;
    };
    // The expected strings keep the rewriting's own results as they stand, for instance "dune"
    // becoming "de lane" and "du chant" becoming "de la chant".
    const Case cases[] = {
        {"Ton c\u0153ur est une fleur du matin", "Ta c\u0153ur est unee flaur de la matin"},
        {"Le ton du chant", "Le ton de la chant"},
        {"belle", "bella"},
        {"lune", "lunee"},
        {"dune", "de lane"},
    };
    for (const Case& c : cases) {
        useStanza("<vers><texte>" + c.piece + "</texte><trou type=\"nom\"/></vers>");
        for (const char* genre : {"fee", "sorciere", "dragon", "ogre"}) {
            SCOPED_TRACE(c.piece + " / " + genre);
            auto page = poem(genre);
            page->ajouteStrophe();
            const bool feminine = std::string(genre) == "fee" || std::string(genre) == "sorciere";
            EXPECT_EQ(piece(line(stanza(*page), 0), 0).text(), feminine ? c.feminine : c.piece);
            // The holes are the same for everyone.
            ASSERT_EQ(page->trous->numChildren(), 1);
            EXPECT_EQ(hole(*page, 0).color(), 0xD5B9D5u);
            // Passing true disposes the page, so each genre starts from a fresh page and a fresh
            // trous container.
            page->removeFromParent(true);
        }
    }
}

TEST_F(PoesieTest, HolesTakeTheirRoomInTheLineAndLinesStand45Apart) {
    // The five lines are: text, hole, text; holes around an unknown element and an empty text;
    // text only; an empty line; and a hole of type "rien".
    useStanza(
        "<vers><texte>Ton </texte><trou type=\"nom\"/><texte> fin.</texte></vers>"
        "<vers><trou type=\"verbe\"/><autre>ignored</autre><texte></texte><trou type=\"adjectif\"/><trou/></vers>"
        "<vers><texte>Une ligne seule</texte></vers>"
        "<vers/>"
        "<vers><trou type=\"rien\"/></vers>");
    auto page = poem();
    page->ajouteStrophe();
    Sprite& s = stanza(*page);
    ASSERT_EQ(s.numChildren(), 5);
    // Lines stack 45 apart from the stanza's top: 0, 45, 90, 135, 180.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(line(s, i).y(), 45 * i);
    EXPECT_FALSE(s.touchable());

    TextField& first = piece(line(s, 0), 0);
    TextField& second = piece(line(s, 0), 1);
    // Text starts at x 50 and each hole reserves 165 of width, so the piece after the first hole
    // starts at the first piece's end plus 165.
    const double end = 50 + first.width();
    EXPECT_EQ(first.x(), 50);
    EXPECT_DOUBLE_EQ(second.x(), end + 165);
    EXPECT_EQ(first.fontName(), "Quicksand Regular");
    EXPECT_EQ(first.fontSize(), 22);
    EXPECT_EQ(first.hAlign(), "left");

    struct Hole {
        double x, y;
        std::uint32_t tint;
    };
    // Each hole is centred, with pivotX at half its width, in its 165-wide room, hence +82.5, and
    // sits 16 below its line's top. The second line's three holes fall at 50, 215 and 380 plus
    // 82.5, at y 45+16=61. The empty fourth line gives none, and the fifth line's hole sits at
    // 180+16. Untyped holes and the "rien" type share the same tint.
    const Hole holes[] = {{end + 82.5, 16, 0xD5B9D5},       {50 + 82.5, 45 + 16, 0x78A371},
                          {50 + 165 + 82.5, 61, 0x7983B4},  {50 + 330 + 82.5, 61, 0xFFFFFF},
                          {50 + 82.5, 4 * 45 + 16, 0xFFFFFF}};
    ASSERT_EQ(page->trous->numChildren(), static_cast<int>(std::size(holes)));
    for (int i = 0; i < page->trous->numChildren(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(hole(*page, i).x(), holes[i].x);
        EXPECT_DOUBLE_EQ(hole(*page, i).y(), holes[i].y);
        EXPECT_EQ(hole(*page, i).color(), holes[i].tint);
        EXPECT_DOUBLE_EQ(hole(*page, i).pivotX(), hole(*page, i).width() / 2);
    }
    // The empty piece and the unknown element take no room: the second line holds holes only.
    EXPECT_EQ(line(s, 1).numChildren(), 0);
}

TEST_F(PoesieTest, StanzasStand50BelowTheSubtitleThenBelowTheFirstStanzaAndItsWords) {
    // The first stanza is placed 50 below the subtitle's bottom, and the trous container follows
    // it to the same y.
    useStanza("<vers><texte>Comme un </texte><trou type=\"nom\"/></vers><vers><trou type=\"verbe\"/></vers>");
    Constants::opposant = 0;
    auto page = poem();
    page->ajouteStrophe();
    Sprite& first = stanza(*page);
    EXPECT_DOUBLE_EQ(first.y(), page->sousTitre->y() + page->sousTitre->height() + 50);
    EXPECT_EQ(page->trous->y(), first.y());
    EXPECT_EQ(first.x(), 0);

    // A word written low under the last line makes the first stanza taller.
    page->ajouteMot("loin", 0x2C6223, Point(hole(*page, 1).x(), hole(*page, 1).y() + 60), false);
    hole(*page, 0).setVisible(false);
    hole(*page, 1).setVisible(false);
    // Both holes are hidden first, since only hidden holes are removed.
    page->enleveTrouInactif();
    ASSERT_EQ(page->trous->numChildren(), 0);
    const double bottom = first.y() + first.height();
    // With one stanza counted as finished, the next draw adds a new stanza 50 below the first
    // one's bottom, and that bottom includes the low word.
    page->strophesFinies = 1;
    page->ajouteStrophe();
    Sprite& second = stanza(*page);
    EXPECT_NE(&second, &first);
    EXPECT_DOUBLE_EQ(second.y(), bottom + 50);
    EXPECT_EQ(page->trous->y(), second.y());
    EXPECT_EQ(page->trous->numChildren(), 2);
    // The first stanza stays on the page just before the new one, keeping its words.
    EXPECT_EQ(&stanza(*page, -2), &first);  // the first stanza stays with its words
}

TEST_F(PoesieTest, DrawsAmongTheFirstFiveStanzasOnly) {
    std::vector<std::string> stanzas;
    // There are six stanzas in the file, but 200 seeded draws must only ever yield the first five.
    for (int i = 0; i < 6; ++i) stanzas.push_back("<vers><texte>s" + std::to_string(i) + "</texte></vers>");
    useStanzas(stanzas);
    Math::seed(7);
    std::set<std::string> seen;
    auto page = poem();
    for (int i = 0; i < 200; ++i) {
        page->ajouteStrophe();
        seen.insert(piece(line(stanza(*page), 0), 0).text());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"s0", "s1", "s2", "s3", "s4"}));

    // A file with fewer stanzas: a draw past its end shows nothing and leaves no hole.
    useStanzas({"<vers><trou/></vers>", "<vers><trou/></vers>"});
    auto fewer = poem();
    const int children = fewer->numChildren();
    int shown = 0;
    for (int i = 0; i < 50; ++i) {
        fewer->ajouteStrophe();
        shown += fewer->trous->numChildren();
        // The hole count after each draw is at most one, so the holes of earlier draws do not pile
        // up in trous.
        EXPECT_LE(fewer->trous->numChildren(), 1);
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 50);
    // Each shown stanza adds exactly one child to the page, and a failed draw adds none.
    EXPECT_EQ(fewer->numChildren(), children + shown);
}

TEST_F(PoesieTest, HeadLinesComeFromTheChapterAndTheOpponentsFile) {
    Constants::page = 12;
    Constants::opposant = 5;
    auto page = poem();
    // The title and subtitle come from the element at index opposant in "xmlPersos", and the
    // chapter line comes from Constants::page.
    const Xml opponent = Interface::assets()->getXml("xmlPersos")->elements()[5];
    EXPECT_EQ(page->chapitre->text(), "chapitre 12");
    EXPECT_EQ(page->titre->text(), *opponent.get("titre"));
    EXPECT_EQ(page->sousTitre->text(), *opponent.get("sousTitre"));
    for (TextField* field : {page->chapitre.get(), page->titre.get(), page->sousTitre.get()}) {
        EXPECT_TRUE(field->underline());
        EXPECT_EQ(field->fontName(), "Quicksand Bold");
    }
    EXPECT_EQ(page->titre->fontSize(), 45);
    EXPECT_EQ(page->sousTitre->fontSize(), 28);

    // The page's first child gives the page size; the pivot sits at its right edge and vertical
    // middle, which puts the page at (701, 540) on the stage.
    const double W = page->getChildAt(0)->width(), H = page->getChildAt(0)->height();
    EXPECT_EQ(page->x(), 701);
    EXPECT_EQ(page->y(), 540);
    EXPECT_EQ(page->pivotX(), W);
    EXPECT_EQ(page->pivotY(), H / 2);
    EXPECT_EQ(page->chapitre->y(), 50);
    EXPECT_DOUBLE_EQ(page->chapitre->x() + page->chapitre->width() / 2, W / 2);
    EXPECT_EQ(page->titre->y(), 100);
    // The subtitle follows 10 below the title's bottom, whatever height the title's text gives it.
    EXPECT_DOUBLE_EQ(page->sousTitre->y(), page->titre->y() + page->titre->height() + 10);
    // At this point listeTextes holds just the three head lines.
    EXPECT_EQ(page->listeTextes.size(), 3u);

    // No opponent at that place: the head lines are empty, the page is built all the same.
    Constants::opposant = -1;
    auto nobody = poem();
    EXPECT_FALSE(nobody->titreString.has_value());
    EXPECT_EQ(nobody->titre->text(), "");
    EXPECT_EQ(nobody->sousTitre->text(), "");
}

TEST_F(PoesieTest, AGoodWordSendsTheOneHeartUpAndAWrongOneOnlyWrites) {
    useStanza("<vers><trou/><trou/><trou/></vers>");
    auto page = poem();
    page->ajouteStrophe();
    Particule& coeur = *page->coeur;
    EXPECT_EQ(coeur.alpha(), 0);
    // The heart starts invisible, with its pivot at its bottom edge.
    EXPECT_DOUBLE_EQ(coeur.pivotY(), coeur.height());

    const Point a(hole(*page, 0).x(), hole(*page, 0).y());
    page->ajouteMot("lune", 0x8B2E8A, a, true);
    TextField& word = static_cast<TextField&>(*stanza(*page).getChildAt(-1));
    EXPECT_EQ(word.text(), "lune");
    EXPECT_EQ(word.color(), 0x8B2E8Au);
    EXPECT_EQ(word.fontName(), "Quicksand Bold");
    EXPECT_EQ(word.fontSize(), 22);
    const Rectangle box = word.getBounds(&stanza(*page));
    // The written word is centred on the hole's point, measured in the stanza's coordinates.
    EXPECT_DOUBLE_EQ(box.x + box.width / 2, a.x);
    EXPECT_DOUBLE_EQ(box.y + box.height / 2, a.y);
    EXPECT_EQ(coeur.alpha(), 1);
    // The heart starts at the hole's point offset by the trous container's position, that is, in
    // page coordinates.
    EXPECT_DOUBLE_EQ(coeur.x(), a.x + page->trous->x());
    EXPECT_DOUBLE_EQ(coeur.y(), a.y + page->trous->y());

    for (int i = 0; i < 10; ++i) page->update();
    // After ten updates the heart has risen 20 and faded to 0.6.
    EXPECT_DOUBLE_EQ(coeur.y(), a.y + page->trous->y() - 20);
    EXPECT_NEAR(coeur.alpha(), 0.6, 1e-9);

    // A wrong word: the word only.
    const std::size_t texts = page->listeTextes.size();
    // A wrong word only adds a text field; the heart keeps its rise and fade exactly where they
    // were.
    page->ajouteMot("mur", 0x8B2E8A, Point(hole(*page, 1).x(), hole(*page, 1).y()), false);
    EXPECT_EQ(page->listeTextes.size(), texts + 1);
    EXPECT_NEAR(coeur.alpha(), 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(coeur.y(), a.y + page->trous->y() - 20);

    // A second good word while the heart still rises restarts it from the new word.
    const Point c(hole(*page, 2).x(), hole(*page, 2).y());
    // A good word restarts the heart at full alpha on the new hole, whatever state it was in.
    page->ajouteMot("doux", 0x202F7C, c, true);
    EXPECT_EQ(coeur.alpha(), 1);
    EXPECT_DOUBLE_EQ(coeur.x(), c.x + page->trous->x());

    for (int i = 0; i < 30; ++i) page->update();
    // Thirty updates later the heart is fully faded, and from then on further updates leave it
    // where it is.
    EXPECT_EQ(coeur.alpha(), 0);
    const double still = coeur.y();
    page->update();
    EXPECT_EQ(coeur.y(), still);
}

TEST_F(PoesieTest, OnlyHiddenHolesAreRemoved) {
    useStanza("<vers><trou type=\"nom\"/><trou type=\"verbe\"/><trou type=\"adjectif\"/></vers>");
    auto page = poem();
    page->ajouteStrophe();
    // With every hole visible, nothing is removed.
    page->enleveTrouInactif();
    EXPECT_EQ(page->trous->numChildren(), 3);

    auto middle = page->trous->getChildAt(1);
    middle->setVisible(false);
    page->enleveTrouInactif();
    ASSERT_EQ(page->trous->numChildren(), 2);
    // The hidden hole is disposed, and the remaining holes keep their order: the noun hole first,
    // then the adjective hole.
    EXPECT_TRUE(middle->isDisposed());
    EXPECT_EQ(hole(*page, 0).color(), 0xD5B9D5u);
    EXPECT_EQ(hole(*page, 1).color(), 0x7983B4u);
}

TEST_F(PoesieTest, TheEndButtonWaitsHiddenAndThenTakesTouchesOnItsWholeLabel) {
    // Records the names of triggered buttons so the taps below can be checked.
    listenTriggered();
    auto page = poem();
    Button& fin = *page->boutonFin;
    EXPECT_EQ(fin.text(), "page suivante");
    EXPECT_EQ(fin.name(), "boutonPageSuivante");
    // The end button starts untouchable and fully transparent, up-state image included.
    EXPECT_FALSE(fin.touchable());
    EXPECT_EQ(fin.alpha(), 0);
    EXPECT_EQ(fin.upStateImage()->alpha(), 0);
    EXPECT_EQ(fin.x(), page->getChildAt(0)->width() / 2);
    EXPECT_EQ(fin.y(), page->getChildAt(0)->height() - 100);

    const Rectangle label = fin.textField()->getBounds(scene.get());
    // The label is wider than the button's background, so taps near the label's ends check that
    // the touch area covers the whole label.
    ASSERT_GT(label.width, Image(Interface::assets()->getTexture("boutonBG")).width());
    const double y = label.y + label.height / 2;
    // While the button is untouchable, a tap triggers nothing.
    harness->tap(label.x + 2, y);
    EXPECT_TRUE(triggered().empty());
    fin.setTouchable(true);
    fin.setAlpha(1);
    harness->tap(label.x + 2, y);
    harness->tap(label.right() - 2, y);
    EXPECT_EQ(triggered(), (std::vector<std::string>{"boutonPageSuivante", "boutonPageSuivante"}));
}

// Every stanza of the book, in both genders, keeps its lines and holes on the page, and any two
// of them, words placed, stand above the end button.
TEST_F(PoesieTest, EveryStanzaOfTheBookFitsThePage) {
    // Every pair drawn from the book's first five stanzas is laid out twice, once for a feminine
    // genre and once for a masculine one.
    const std::vector<Xml> strophes = Interface::assets()->getXml("xmlTextes")->elementsNamed("strophe");
    ASSERT_GE(strophes.size(), 5u);
    Constants::opposant = 0;  // the longest subtitles are the fairies'
    for (const char* genre : {"fee", "ogre"}) {
        for (int first = 0; first < 5; ++first) {
            for (int second = 0; second < 5; ++second) {
                SCOPED_TRACE(std::string(genre) + " " + std::to_string(first) + " " + std::to_string(second));
                auto page = poem(genre);
                const double W = page->getChildAt(0)->width();
                for (int k : {first, second}) {
                    useStanza(strophes[k].toString());
                    page->ajouteStrophe();
                    const Rectangle lines = stanza(*page).getBounds(page.get());
                    const Rectangle holes = page->trous->getBounds(page.get());
                    // Both the stanza's lines and its holes must end left of the page's right
                    // edge.
                    EXPECT_LT(std::max(lines.right(), holes.right()), W);
                    // Each hole is filled with a long word and then removed, so the second stanza
                    // is placed below a first stanza carrying its words.
                    while (page->trous->numChildren() > 0) {
                        auto hole = page->trous->getChildAt(0);
                        page->ajouteMot("merveilleux", 0x202F7C, Point(hole->x(), hole->y()), false);
                        hole->setVisible(false);
                        page->enleveTrouInactif();
                    }
                }
                // The newest stanza's bottom must stay above the top of the end button.
                EXPECT_LT(stanza(*page).getBounds(page.get()).bottom(), page->boutonFin->getBounds(page.get()).y);
                page->removeFromParent(true);
            }
        }
    }
}

TEST_F(PoesieTest, DisposeLetsGoOfEveryTextFieldAndTheHoles) {
    useStanza("<vers><texte>Comme un </texte><trou/></vers>");
    auto page = poem();
    page->ajouteStrophe();
    page->ajouteMot("lune", 0x8B2E8A, Point(100, 16), true);
    const auto texts = page->listeTextes;
    // Five text fields: the three head lines, the stanza's one text piece and the placed word.
    ASSERT_EQ(texts.size(), 5u);
    // Copies of the shared pointers keep the objects reachable, so their disposal can be checked
    // after the page lets go of them.
    auto holes = page->trous;
    page->removeFromParent(true);
    for (const auto& text : texts) {
        EXPECT_TRUE(text->isDisposed());
        EXPECT_EQ(text->parent(), nullptr);
    }
    EXPECT_TRUE(holes->isDisposed());
    EXPECT_EQ(holes->parent(), nullptr);
    // Disposal also clears the page's own references: trous becomes null and listeTextes is
    // emptied.
    EXPECT_EQ(page->trous, nullptr);
    EXPECT_TRUE(page->listeTextes.empty());
    EXPECT_TRUE(page->boutonFin->isDisposed());
    page->dispose();  // a second time is harmless
}

// Measured as the page lays them out with its fonts: a line wider than the page, also once
// written in the feminine, and titles that push a second stanza's holes below the page are
// refused with their line; the book's own stanzas and titles pass.
TEST_F(PoesieTest, StanzasAndTitlesThatWouldLeaveThePageAreRefusedWithTheirLine) {
    // The book's own stanza and opponent files pass the check.
    EXPECT_NO_THROW(Poesie::verifieMiseEnPage());
    const Xml textes = *Interface::assets()->getXml("xmlTextes");
    const Xml persos = *Interface::assets()->getXml("xmlPersos");
    // Installs both files and returns the thrown message, or "accepted" when no exception is
    // thrown.
    auto refusal = [](const std::string& stanzas, const std::string& opponents) -> std::string {
        Interface::assets()->addXml("xmlTextes", *Xml::parse(stanzas).firstElement());
        Interface::assets()->addXml("xmlPersos", *Xml::parse(opponents).firstElement());
        try {
            Poesie::verifieMiseEnPage();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "accepted";
    };
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    const std::string hole = "<trou type=\"nom\"/>";
    const std::string line = "<vers><texte>Ô toi, si </texte>" + hole + "<texte> et si </texte>" + hole + "</vers>";
    auto stanzas = [&](const std::string& first) {
        return "<textes>\n<strophe>\n" + first + "\n</strophe>" + repeat("<strophe>" + line + "</strophe>", 4) + "</textes>";
    };
    auto opponents = [](const std::string& title, const std::string& subtitle, const std::string& type = "ogre") {
        return "<persos>\n<perso type=\"fee\" titre=\"La fée\" sousTitre=\"Elle\"/>\n<perso type=\"" + type +
               "\" titre=\"" + title + "\" sousTitre=\"" + subtitle + "\"/></persos>";
    };
    const std::string plain = opponents("L'ogre", "Il aime");
    const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
        {{stanzas(repeat(line, 4)), plain}, "accepted"},
        // Three holes fit a line without text; a fourth, or a long word before one, does not.
        {{stanzas("<vers>" + repeat(hole, 3) + "</vers>"), plain}, "accepted"},
        {{stanzas("<vers>" + repeat(hole, 4) + "</vers>"), plain},
         "<vers> on line 3: its text and holes take 703 of the page's 620 in width"},
        {{stanzas("<vers><texte>" + repeat("m", 100) + "</texte>" + hole + "</vers>"), plain}, "<vers> on line 3"},
        {{stanzas("<vers><texte>" + repeat("m", 40) + "</texte></vers>"), plain}, "<vers> on line 3"},
        // Wide enough for the ogre only: the fairy's rewriting lengthens it.
        {{stanzas("<vers><texte>" + repeat("du ", 14) + "</texte></vers>"), plain},
         "once written for the fairies and witches"},
        // A title or subtitle of many lines pushes the second stanza's holes down.
        {{stanzas(repeat(line, 4)), opponents(repeat("le dragon ", 30), "Il aime")},
         "opponent 1 on line 3: below its title and subtitle, the holes of a second stanza reach"},
        {{stanzas(repeat(line, 4)), opponents("Le dragon", repeat("il aime les mots ", 35))}, "opponent 1 on line 3"},
        // Holes of the same stanza twice, each as tall as a poem: nothing fits below them.
        {{stanzas(repeat(line, 12)), plain}, "opponent 0 on line 2"},
    };
    // Each message is matched as a substring, so a case can check just the beginning of the
    // refusal text.
    for (const auto& [files, message] : cases) {
        const std::string said = refusal(files.first, files.second);
        EXPECT_NE(said.find(message), std::string::npos) << said << "\n" << files.first << "\n" << files.second;
    }
    // Restores the book's files for the tests that run after this one.
    Interface::assets()->addXml("xmlTextes", textes);
    Interface::assets()->addXml("xmlPersos", persos);
}

}  // namespace
