// The play loop: when a carried word drops into the poem, how it is judged, and how the stanzas
// and the end of the poem follow.
#include <optional>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Particule.h"
#include "platform/lang/Utf8.h"
#include "harness/BookFixture.h"

namespace {

using Words = std::vector<std::string>;

// Lists of UTF-8 words, kept in the one-byte form the game compares.
Constants::WordList liste(const Words& words) {
    auto out = std::make_shared<Words>();
    for (const std::string& word : words) out->push_back(Utf8::decode(word));
    return out;
}

class PlayLoopTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        toFirstGameSpread();
    }

    Poesie& poeme() { return *book().poesie; }
    Sprite& trous() { return *poeme().trous; }
    TextField& etiquette() { return *hero().texteMot; }

    // The hero takes a word, as from a word source.
    void porte(const std::string& utf8, const std::string& kind) { hero().changeText(Utf8::decode(utf8), kind); }
    // Moves the standing hero so that the middle of its word label is at a stage point.
    void etiquetteSur(const Point& p) {
        const Point c = centre(etiquette());
        hero().setX(hero().x() + p.x - c.x);
        hero().setY(hero().y() + p.y - c.y);
    }
    // Sends the hero walking so that its label comes to rest at a stage point.
    void marcheVers(const Point& p) {
        const Point c = centre(etiquette());
        const Point pieds = hero().localToGlobal(Point(0, 0));
        hero().moveTouch(Point(pieds.x + p.x - c.x, pieds.y + p.y - c.y - hero().heroIdle->height() - 20));
    }
    bool debout() { return hero().vitesseX == 0 && hero().vitesseY == 0; }
    // One frame of the loop: the book scene's update, then the game juggler.
    void frame() { harness->advanceFrames(1); }
};

// --- Judging -----------------------------------------------------------------------------------

struct JudgeRow {
    std::string label;
    std::string word;  // UTF-8, as the label shows it
    std::string kind;  // the word's own kind
    std::optional<std::uint32_t> holeTint;
    Words bonsNoms, bonsVerbes, bonsAdjectifs, mauvais;  // mauvais: the bad list of every kind
    bool good;
};

class JudgeTest : public PlayLoopTest, public ::testing::WithParamInterface<JudgeRow> {};

TEST_P(JudgeTest, WordIsJudgedByItsOwnKindAndPlacedInTheHole) {
    const JudgeRow& row = GetParam();
    Constants::bonLexiqueNoms = liste(row.bonsNoms);
    Constants::bonLexiqueVerbes = liste(row.bonsVerbes);
    Constants::bonLexiqueAdjectifs = liste(row.bonsAdjectifs);
    Constants::mauvaisLexiqueNoms = Constants::mauvaisLexiqueVerbes = Constants::mauvaisLexiqueAdjectifs =
        liste(row.mauvais);
    const int trousAvant = trous().numChildren();
    std::shared_ptr<DisplayObject> trou = trous().getChildAt(0);
    if (row.holeTint) static_cast<Image&>(*trou).setColor(*row.holeTint);
    const Point place(trou->x(), trou->y());
    const int delai = illustration().emetteurCoeur->delai;

    porte(row.word, row.kind);
    const std::uint32_t couleur = etiquette().color();
    etiquetteSur(centre(*trou));
    frame();

    EXPECT_EQ(Constants::score, row.good ? 1 : 0);
    EXPECT_EQ(illustration().emetteurCoeur->delai, row.good ? delai - 3 : delai);
    EXPECT_EQ(poeme().coeur->alpha() > 0.9, row.good);
    // Placed all the same, in the label's colour, where the hole was; the hole is gone.
    const TextField& mot = *poeme().listeTextes.back();
    EXPECT_EQ(mot.text(), row.word);
    EXPECT_EQ(mot.color(), couleur);
    EXPECT_DOUBLE_EQ(mot.x(), place.x);
    EXPECT_DOUBLE_EQ(mot.y(), place.y);
    EXPECT_EQ(trou->parent(), nullptr);
    EXPECT_EQ(trous().numChildren(), trousAvant - 1);
    EXPECT_EQ(etiquette().text(), "");
}

constexpr std::uint32_t kTrouVerbe = 0x78A371;

const JudgeRow kJudgeRows[] = {
    {"good noun", "lune", "nom", {}, {"lune"}, {}, {}, {"loup"}, true},
    {"bad noun", "loup", "nom", {}, {"lune"}, {}, {}, {"loup"}, false},
    {"good noun in a verb hole", "lune", "nom", kTrouVerbe, {"lune"}, {}, {}, {}, true},
    {"noun in a verb hole, good only as a verb", "lune", "nom", kTrouVerbe, {}, {"lune"}, {}, {}, false},
    {"accented word of five letters and six bytes", "forêt", "nom", {}, {"forêt"}, {}, {}, {}, true},
    {"in both lists", "doux", "adjectif", {}, {}, {}, {"doux"}, {"doux"}, true},
    {"twice in the good list counts once", "chanter", "verbe", {}, {}, {"chanter", "chanter"}, {}, {}, true},
    {"prefix of a good word", "chant", "verbe", {}, {}, {"chanter"}, {}, {}, false},
    {"unknown kind", "lune", "autre", {}, {"lune"}, {"lune"}, {"lune"}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Book, JudgeTest, ::testing::ValuesIn(kJudgeRows),
                         [](const ::testing::TestParamInfo<JudgeRow>& info) {
                             std::string out;
                             for (char c : info.param.label) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return out;
                         });

// --- When a word drops -------------------------------------------------------------------------

TEST_F(PlayLoopTest, WalkingOverAHoleDoesNothingUntilTheHeroStops) {
    std::shared_ptr<DisplayObject> trou = trous().getChildAt(0);
    const Point cible = centre(*trou);
    porte("lune", "nom");
    etiquetteSur(Point(cible.x - 160, cible.y));
    const int trousAvant = trous().numChildren();
    marcheVers(cible);

    int passagesSurLeTrou = 0;
    for (int i = 0; i < 30 && !debout(); ++i) {
        if (bounds(etiquette()).intersects(bounds(*trou))) ++passagesSurLeTrou;
        frame();
        if (debout()) break;
        EXPECT_EQ(trous().numChildren(), trousAvant);
        EXPECT_EQ(etiquette().text(), "lune");
    }
    EXPECT_GT(passagesSurLeTrou, 0);  // the label did pass over the hole while walking
    ASSERT_TRUE(debout());
    EXPECT_EQ(trou->parent(), nullptr);  // it dropped in the frame in which the hero stopped
    EXPECT_EQ(etiquette().text(), "");
}

TEST_F(PlayLoopTest, TwoHolesUnderTheLabelTheLowerIndexTakesTheWord) {
    ASSERT_GE(trous().numChildren(), 2);
    std::shared_ptr<DisplayObject> premier = trous().getChildAt(0);
    std::shared_ptr<DisplayObject> second = trous().getChildAt(1);
    second->setX(premier->x() + 30);
    second->setY(premier->y());
    porte("lune", "nom");
    etiquetteSur(centre(*second));  // nearer the second one
    ASSERT_TRUE(bounds(etiquette()).intersects(bounds(*premier)));
    frame();
    EXPECT_EQ(premier->parent(), nullptr);
    EXPECT_EQ(second->parent(), &trous());
    EXPECT_TRUE(second->visible());
    EXPECT_DOUBLE_EQ(poeme().listeTextes.back()->x(), premier->x());
}

// Holes filled in order: the last one of the first stanza brings the second stanza in the same
// frame; the last one of the second brings the end button and stops the top buttons.
TEST_F(PlayLoopTest, LastHoleOfEachStanza) {
    for (int strophe = 1; strophe <= 2; ++strophe) {
        const int enfants = poeme().numChildren();
        while (poeme().strophesFinies < strophe) {
            ASSERT_GT(trous().numChildren(), 0);
            porte("lune", "nom");
            etiquetteSur(centre(*trous().getChildAt(0)));
            frame();
            ASSERT_EQ(etiquette().text(), "");
        }
        EXPECT_EQ(poeme().strophesFinies, strophe);
        if (strophe == 1) {
            EXPECT_GT(trous().numChildren(), 0);               // the second stanza's holes
            EXPECT_EQ(poeme().numChildren(), enfants + 1);     // and the stanza itself
            EXPECT_FALSE(poeme().boutonFin->touchable());
            EXPECT_TRUE(book().boutonPause->touchable());
        }
    }
    EXPECT_TRUE(poeme().boutonFin->touchable());
    EXPECT_GT(poeme().boutonFin->alpha(), 0);
    EXPECT_LT(poeme().boutonFin->alpha(), 0.2);
    for (Button* bouton : {book().boutonPause.get(), book().boutonMenu.get(), book().boutonEcran.get()})
        EXPECT_FALSE(bouton->touchable()) << bouton->name();
    advance(500);
    EXPECT_DOUBLE_EQ(poeme().boutonFin->alpha(), 1);

    // Words taken afterwards stay in the hero's hands.
    porte("loup", "nom");
    frame();
    EXPECT_EQ(etiquette().text(), "loup");
    EXPECT_EQ(poeme().strophesFinies, 3);
    EXPECT_FALSE(book().boutonMenu->touchable());
}

TEST_F(PlayLoopTest, StanzaWithoutHolesIsCompleteOnceTheHeroStandsWithAWord) {
    trous().removeChildren(0, -1, true);
    etiquetteSur(Point(900, 300));  // over nothing
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(poeme().strophesFinies, 0);  // empty hands
    porte("lune", "nom");
    frame();
    EXPECT_EQ(poeme().strophesFinies, 1);
    EXPECT_GT(trous().numChildren(), 0);
    EXPECT_EQ(etiquette().text(), "lune");
}

// From the middle of the turn to the game spread until its end, the new page stands still.
using TurnTest = BookFixture;
TEST_F(TurnTest, NothingOfTheGameSpreadRunsInTheSecondHalfOfATurn) {
    tapOn(leftPageButton());
    advance(600);
    ASSERT_EQ(book().poesie, nullptr);
    Hero& h = hero();
    Generateur& source = *illustration().generateur0;
    h.but = Point(0, 0);
    h.vitesseX = -5;
    const double x = h.x();
    const int ticks = source.ticks;
    advance(350);
    EXPECT_EQ(book().poesie, nullptr);
    EXPECT_DOUBLE_EQ(h.x(), x);
    EXPECT_EQ(source.ticks, ticks);
    advance(150);  // the turn has ended; the help is open
    tapOn(*book().ecranPause->bouton);
    advance(300);
    EXPECT_LT(h.x(), x);
    EXPECT_NE(source.ticks, ticks);
}

}  // namespace
