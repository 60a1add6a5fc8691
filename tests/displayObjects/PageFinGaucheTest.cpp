// The introduction's and the result's left page: every text as the book writes it, the outcome
// read once from the score, and a layout that fits the page.
#include "displayObjects/PageFixture.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "displayObjects/PageFinGauche.h"

namespace {

// Escapes keep look-alike characters out: \u2019 typographic apostrophe, \x27 straight one,
// \u2026 ellipsis, \u00ab \u00bb guillemets.
struct Expected {
    // One expected page: the mode and genre passed to the constructor, whether the score wins, and
    // the title, body text, button label and button name it should show.
    const char* mode;
    const char* genre;
    bool won;
    std::string titre, texte, bouton, name;
};

// The same text is expected for both introduction rows.
const std::string kIntro =
    "Tavrolin n\u2019a peur de rien !\n\nTavrolin voyage de page en page dans le grand livre des contes plein de "
    "personnages d\u00e9sagr\u00e9ables et tr\u00e8s f\u00e9roces.\n\nTavrolin n\u2019a pas d\u2019autre arme que la "
    "parole !\n\nQuand l\u2019adversaire surgit, Tavrolin doit lui servir un beau blabla ou... lui servir de "
    "casse-cro\u00fbte, risquer de se faire ratatiner, transformer en crapaud ou bien pire encore : devenir un "
    "escargot tout chaud !\n\nPour sauver sa vie, Tavrolin doit trouver les mots dont le dragon ou l\u2019ogre "
    "raffole, ceux qui amadouent la f\u00e9e magicienne ou la sorci\u00e8re et qui transforment le rictus mauvais en "
    "sourire radieux !";
// Every lost result shares the first label and every won one the second.
const std::string kRecommencer = "Recommencer", kPageSuivante = "Page suivante";
// Lost results expect the button name "boutonRetourMenu" and won ones "boutonPageSuivante". An
// unknown genre ("lutin") still gets the button, plus a title only when won. An unknown mode
// ("autre") leaves every string empty.
const Expected kPages[] = {
    {"intro", "null", true, "VERBOLUNE", kIntro, "Commencer l\x27" "aventure", "boutonPageSuivante"},
    // The introduction is the same whatever the opponent and the score.
    {"intro", "sorciere", false, "VERBOLUNE", kIntro, "Commencer l\x27" "aventure", "boutonPageSuivante"},
    {"fin", "dragon", false, "Rat\u00e9 !",
     "Le dragon grogne et crache sa mauvaise humeur ! Pour midi, il mangera du p\u00e2t\u00e9 de Tavrolin \u00e0 la "
     "sauce ronchon ! Tavrolin va se faire ratatiner.\n\n\u00c0 moins que tu ne veuilles bien tenter un nouveau "
     "po\u00e8me ?",
     kRecommencer, "boutonRetourMenu"},
    {"fin", "fee", false, "Catastrophe !",
     "Le verbolune n\u2019a pas r\u00e9ussi \u00e0 amadouer la f\u00e9e !\nLa f\u00e9e folle l\u00e8ve sa baguette "
     "magique pour transformer Tavrolin en escargot tout chaud ! Triste fin !\n\n\u00c0 moins que tu ne veuilles "
     "recommencer ?",
     kRecommencer, "boutonRetourMenu"},
    {"fin", "ogre", false, "Dommage !",
     "Tavrolin n\u2019a pas trouv\u00e9 les mots qu\u2019il faut...\nEt voil\u00e0 Tavrolin dans la marmite de "
     "l\u2019ogre affam\u00e9. Il fera un bon repas ce soir. Tout est fichu !\n\n\u00c0 moins que tu ne veuilles "
     "recommencer ?",
     kRecommencer, "boutonRetourMenu"},
    {"fin", "sorciere", false, "Perdu !",
     "Le blabla d\u2019amour fait flop !\nLa sorci\u00e8re dit \u00ab Ouille ! \u00bb et met Tavrolin dans un bocal "
     "comme une grenouille. Tavrolin ne pourra dire que \u00ab Coa Coa \u00bb en attendant qu\u2019un prince ou "
     "qu\u2019une princesse passe et l\u2019embrasse... Interminable attente\u2026\n\n\u00c0 moins que tu ne veuilles "
     "tenter \u00e0 nouveau ta chance ?",
     kRecommencer, "boutonRetourMenu"},
    {"fin", "dragon", true, "Merveilleux !",
     "Le dragon n\u2019avait jamais entendu de si beaux compliments.\nIl voudrait que Tavrolin reste \u00e0 ses "
     "c\u00f4t\u00e9s pour toujours mais Tavrolin n\u2019a pas le temps et \u00ab pour toujours \u00bb \u00e7a dure "
     "trop longtemps. Bye Bye Dragon !",
     kPageSuivante, "boutonPageSuivante"},
    {"fin", "fee", true, "Splendide !",
     "Tavrolin a su trouver les mots qui font danser le c\u0153ur d\u2019une f\u00e9e.\nHop ! Un baiser sur le bout "
     "du nez, c\u2019est plus puissant qu\u2019un coup de baguette magique ! \u00c7a donne des forces pour "
     "continuer !",
     kPageSuivante, "boutonPageSuivante"},
    {"fin", "ogre", true, "Bravo !",
     "L\u2019ogre est charm\u00e9.\nLes compliments de Tavrolin l\u2019ont rendu gentil et serviable ! Il salue "
     "Tavrolin et lui souhaite bonne chance pour la suite de son voyage.",
     kPageSuivante, "boutonPageSuivante"},
    {"fin", "sorciere", true, "Quel artiste !",
     " La sorci\u00e8re est ravie.\nLes mots de Tavrolin l\u2019ont tellement \u00e9mue qu\u2019elle en a "
     "oubli\u00e9 sa m\u00e9chancet\u00e9. \u00ab Bonne route po\u00e8te ! \u00bb qu\u2019elle lui souhaite !",
     kPageSuivante, "boutonPageSuivante"},
    {"fin", "lutin", false, "", "", kRecommencer, "boutonRetourMenu"},
    {"fin", "lutin", true, "Gagn\u00e9 !!!", "", kPageSuivante, "boutonPageSuivante"},
    {"autre", "dragon", true, "", "", "", ""},
};

class PageFinGaucheTest : public PageFixture {
protected:
    // Opposant is not set here, so it keeps the -1 from PageFixture's SetUp. Adding the page to
    // the scene places it in stage space, which the bounds and tap tests measure in.
    std::shared_ptr<PageFinGauche> build(const std::string& mode, const std::string& genre, bool won) {
        Constants::opposantGenre = genre;
        Constants::scoreMin = 6;
        // Score 5 against a minimum of 6 loses.
        Constants::score = won ? 6 : 5;  // exactly the minimum wins, one below loses
        auto page = std::make_shared<PageFinGauche>(mode);
        scene->addChild(page);
        return page;
    }
};

// Each row checks the shown texts together with the strings the page keeps for its title and
// button name, and the fonts, sizes and button look shared by every page.
TEST_F(PageFinGaucheTest, EveryTextAsTheBookWritesIt) {
    for (const Expected& e : kPages) {
        SCOPED_TRACE(std::string(e.mode) + " " + e.genre + (e.won ? " won" : " lost"));
        auto page = build(e.mode, e.genre, e.won);
        EXPECT_EQ(page->titre->text(), e.titre);
        EXPECT_EQ(page->texte->text(), e.texte);
        EXPECT_EQ(page->bouton->text(), e.bouton);
        EXPECT_EQ(page->bouton->name(), e.name);
        EXPECT_EQ(page->titreString, e.titre);
        EXPECT_EQ(page->boutonName, e.name);
        EXPECT_EQ(page->titre->fontName(), "Quicksand Bold");
        EXPECT_EQ(page->titre->fontSize(), 45);
        EXPECT_EQ(page->texte->fontName(), "Quicksand Regular");
        EXPECT_EQ(page->texte->fontSize(), 25);
        // The up-state picture is fully transparent, so only the label is drawn.
        EXPECT_EQ(page->bouton->upStateImage()->alpha(), 0);
        EXPECT_FALSE(page->bouton->useHandCursor());
        // Each page is taken off the scene before the next one is built.
        page->removeFromParent(true);
    }
}

TEST_F(PageFinGaucheTest, TheScoreOfTheMinimumWinsAndTheLogoShowsOnlyOnResults) {
    // All three pages sit on the scene at once; they are compared only to each other.
    const auto won = build("fin", "ogre", true);
    const auto lost = build("fin", "ogre", false);
    const auto intro = build("intro", "ogre", false);
    const auto gagne = Interface::assets()->getTexture("pictoGagne");
    EXPECT_EQ(won->logo->texture(), gagne);
    EXPECT_EQ(lost->logo->texture(), Interface::assets()->getTexture("pictoPerdu"));
    // The lost logo keeps the won one's size and pivot, in front of everything.
    EXPECT_EQ(lost->logo->width(), won->logo->width());
    EXPECT_EQ(lost->logo->pivotX(), won->logo->pivotX());
    // Index -1 is the last child, which is drawn on top.
    EXPECT_EQ(lost->getChildAt(-1), lost->logo);
    EXPECT_EQ(won->getChildAt(-1), won->logo);
    // An introduction page never attaches its logo.
    EXPECT_EQ(intro->logo->parent(), nullptr);
    EXPECT_EQ(intro->numChildren(), 4);
}

TEST_F(PageFinGaucheTest, HangsLeftOfTheFoldWithItsTextCentred) {
    auto page = build("intro", "null", true);
    const double W = page->getChildAt(0)->width(), H = page->getChildAt(0)->height();
    // The pivot at the paper's right edge and middle height, with x 701, hangs the page to the
    // left of the fold.
    EXPECT_EQ(page->pivotX(), W);
    EXPECT_EQ(page->pivotY(), H / 2);
    EXPECT_EQ(page->x(), 701);
    EXPECT_EQ(page->y(), 540);
    EXPECT_EQ(static_cast<Image&>(*page->getChildAt(0)).color(), 0xF3EBDFu);
    const Rectangle texte = page->texte->getBounds(page.get());
    // The text box's centre must match the paper's centre in both directions.
    EXPECT_DOUBLE_EQ(texte.x + texte.width / 2, W / 2);
    EXPECT_DOUBLE_EQ(texte.y + texte.height / 2, H / 2);
    EXPECT_EQ(texte.width, 500);
    // The text box is 500 wide, and the laid-out text must not spill past it.
    EXPECT_LE(page->texte->textBounds().width, 500);
    EXPECT_EQ(page->titre->y(), 50);
    // The title is centred by its x, not by a pivot.
    EXPECT_DOUBLE_EQ(page->titre->x(), (W - page->titre->width()) / 2);
    // The button is placed at the paper's middle, 100 units above its bottom.
    EXPECT_EQ(page->bouton->x(), W / 2);
    EXPECT_EQ(page->bouton->y(), H - 100);
}

// The long texts between the title and the button: none runs into the title, the logo or under
// the button, at our font's line height.
TEST_F(PageFinGaucheTest, EveryTextFitsBetweenTitleLogoAndButton) {
    for (const Expected& e : kPages) {
        SCOPED_TRACE(std::string(e.mode) + " " + e.genre + (e.won ? " won" : " lost"));
        auto page = build(e.mode, e.genre, e.won);
        // Skips the rows with no body text: the unknown genre and the unknown mode.
        if (page->texte->text().empty()) continue;
        const Rectangle titre = page->titre->getBounds(page.get()), texte = page->texte->getBounds(page.get()),
                        bouton = page->bouton->getBounds(page.get()), logo = page->logo->getBounds(page.get());
        EXPECT_LT(titre.bottom(), texte.y);
        EXPECT_LT(texte.bottom(), bouton.y);
        // Only result pages carry the logo, so only they must keep it above the text.
        if (std::string(e.mode) == "fin") {
            EXPECT_LT(logo.bottom(), texte.y);
        }
        // The text must stay within the paper's width.
        EXPECT_GE(texte.x, 0);
        EXPECT_LE(texte.right(), page->getChildAt(0)->width());
        page->removeFromParent(true);
    }
}

// "Commencer l'aventure", "Page suivante" and "Recommencer" are wider than their touch picture:
// their whole drawn label takes the touch, from one end to the other.
TEST_F(PageFinGaucheTest, LabelsWiderThanTheirPictureTakeTouchesEndToEnd) {
    // Triggered button names build up across all three pages, so expected grows by 2 per page.
    listenTriggered();
    // Width of the button's touch picture, measured through a standalone Image.
    const double pictureWidth = Image(Interface::assets()->getTexture("boutonBG")).width();
    int expected = 0;
    // One row for each of the three labels: introduction, a loss and a win.
    for (const Expected& e : {kPages[0], kPages[2], kPages[6]}) {
        SCOPED_TRACE(e.bouton);
        auto page = build(e.mode, e.genre, e.won);
        const Rectangle label = page->bouton->textField()->getBounds(scene.get());
        // Precondition: if the label were no wider than the picture, the taps below would prove
        // nothing.
        ASSERT_GT(label.width, pictureWidth);
        const double y = label.y + label.height / 2;
        // Taps 2 units inside each end of the label must each trigger once.
        harness->tap(label.x + 2, y);
        harness->tap(label.right() - 2, y);
        expected += 2;
        EXPECT_EQ(static_cast<int>(triggered().size()), expected);
        // Taps 2 units outside each end must add nothing.
        harness->tap(label.x - 2, y);
        harness->tap(label.right() + 2, y);
        EXPECT_EQ(static_cast<int>(triggered().size()), expected);
        page->removeFromParent(true);
    }
}

}  // namespace
