/*
 * Check the word source: the creature under the word, the word's letters and their rise, the voice
 * for each new word, the odds of kind, good or bad, and word, and the fade when a word runs out or
 * is taken. Each test builds a Generateur through source and fills the word lists with allLists.
 * Time moves in two separate ways: Constants::tick with update() decides when a word runs out, and
 * the game juggler's advanceTime drives the tweens of letters, fades and creatures. removeMot
 * draws a new word at once, and the sounds played are read from the harness's recorded plays.
 */
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "platform/animation/Tween.h"
#include "platform/audio/Sound.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "platform/display/TextField.h"
#include "displayObjects/FigureFixture.h"
#include "displayObjects/Generateur.h"
#include "platform/lang/Utf8.h"
#include "platform/textures/Texture.h"
#include "utils/TypeMot.h"

namespace {

constexpr double kPi = std::numbers::pi;

class GenerateurTest : public FigureFixture {
protected:
    // Builds and sets up a source of the given creature type; setup draws the first word and takes
    // Constants::tick as its start.
    std::shared_ptr<Generateur> source(int type = 1) {
        auto g = std::make_shared<Generateur>();
        g->setup(type);
        return g;
    }

    // The letters are the children of spriteMot, each expected to be a TextField; a child of
    // another type throws std::bad_cast.
    std::vector<TextField*> letters(const Generateur& g) {
        std::vector<TextField*> out;
        for (const auto& child : g.spriteMot->children()) out.push_back(&dynamic_cast<TextField&>(*child));
        return out;
    }

    // The voices played so far, by short name.
    std::vector<std::string> voices() {
        std::vector<std::string> out;
        // Each family count includes the last registered number, so a voice of any number can be
        // named; an unknown sound comes out as an empty name.
        for (const auto& play : harness->sounds().plays())
            out.push_back(soundName(play.sound, {{"generateur_fee_", 8},
                                                 {"generateur_ogre_", 6},
                                                 {"generateur_dragon_", 5},
                                                 {"generateur_sorciere_", 6}}));
        return out;
    }

    // Runs the juggler until the source's word is takeable; the time it took, or -1.
    double timeToTakeable(Generateur& g, double limit = 3) {
        // The check comes before each advance, so a source that is already takeable gives 0, and
        // the result is exact to within one 1/600 s step.
        const double step = 1.0 / 600;
        for (double t = 0; t < limit; t += step) {
            if (g.motTouchable) return t;
            juggler().advanceTime(step);
        }
        return -1;
    }
};

TEST_F(GenerateurTest, EachOpponentHasItsCreatureUnderTheWord) {
    allLists({"lune"});
    Constants::tick = 17;
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        auto g = source(type);
        EXPECT_EQ(g->name(), "generateur");
        ASSERT_EQ(g->numChildren(), 2);
        // The word sprite is the second child, above the creature at index 0.
        EXPECT_EQ(g->getChildAt(1), g->spriteMot);
        EXPECT_EQ(g->alpha(), 0);
        EXPECT_EQ(g->type, type);
        EXPECT_EQ(g->delaiBase, 120);
        // delai lies between delaiBase and twice delaiBase.
        EXPECT_GE(g->delai, 120);
        EXPECT_LE(g->delai, 240);
        EXPECT_EQ(g->ticksDepart, 17);
        auto perso = g->getChildAt(0);
        EXPECT_EQ(perso->scaleX(), type == 0 ? 1 : 0.7);
        // Centred on the source's origin; the pivot at its feet, where the source stands.
        const Rectangle own = perso->getBounds(g.get());
        EXPECT_NEAR(own.x + own.width / 2, 0, 1e-9);
        EXPECT_NEAR(own.y + own.height / 2, 0, 1e-9);
        EXPECT_DOUBLE_EQ(g->pivotY(), own.bottom());
    }

    auto oiseau = std::dynamic_pointer_cast<Sprite>(source(0)->getChildAt(0));
    ASSERT_TRUE(oiseau);
    auto corps = oiseau->getChildAt(0), tete = oiseau->getChildAt(1);
    EXPECT_EQ(Point(corps->x(), corps->y()), Point(18, 42));
    EXPECT_EQ(Point(tete->pivotX(), tete->pivotY()), Point(24, 26));
    EXPECT_EQ(Point(tete->x(), tete->y()), Point(24, 26));
    EXPECT_DOUBLE_EQ(tete->rotation(), -kPi / 8);

    auto grenouille = std::dynamic_pointer_cast<Sprite>(source(3)->getChildAt(0));
    ASSERT_TRUE(grenouille);
    auto cuisse = grenouille->getChildAt(0), ventre = grenouille->getChildAt(1);
    EXPECT_EQ(Point(cuisse->x(), cuisse->y()), Point(0, 23));
    EXPECT_EQ(Point(ventre->pivotX(), ventre->pivotY()), Point(28, 70));
    EXPECT_EQ(Point(ventre->x(), ventre->y()), Point(60, 70));

    EXPECT_TRUE(std::dynamic_pointer_cast<Image>(source(1)->getChildAt(0)));

    // The small dragon plays its frames at 8 a second and bobs 10 units for ever.
    auto dragon = std::dynamic_pointer_cast<MovieClip>(source(2)->getChildAt(0));
    ASSERT_TRUE(dragon);
    EXPECT_EQ(dragon->fps(), 8);
    EXPECT_EQ(dragon->numFrames(), static_cast<int>(Interface::assets()->getTextures("dragon_generateur").size()));
    EXPECT_GE(dragon->numFrames(), 2);
    for (const auto& frame : Interface::assets()->getTextures("dragon_generateur")) {
        EXPECT_EQ(frame->width(), dragon->texture()->width());
        EXPECT_EQ(frame->height(), dragon->texture()->height());
    }
    EXPECT_TRUE(juggler().contains(dragon.get()));
    // 1.5 s at 8 frames a second is 12 frames, hence frame 12 modulo the frame count, and the bob
    // has reached 10.
    juggler().advanceTime(1.5);
    EXPECT_NEAR(dragon->y(), 10, 1e-9);
    EXPECT_EQ(dragon->currentFrame(), 12 % dragon->numFrames());
    // At 3 s the bob is back at 0: it takes 1.5 s to go down and 1.5 s to return.
    juggler().advanceTime(1.5);
    EXPECT_NEAR(dragon->y(), 0, 1e-9);
}

TEST_F(GenerateurTest, LettersSpellTheWordAboveTheCreatureThenRiseElastically) {
    // The list word is given at one byte per character; each of its 7 bytes must give one letter,
    // the third as the two-byte string below.
    allLists({"ch\xE2teau"});
    auto g = source(3);
    const double h = g->getChildAt(0)->height();
    auto lettres = letters(*g);
    ASSERT_EQ(lettres.size(), 7u);
    const std::string expected[] = {"c", "h", "\xC3\xA2", "t", "e", "a", "u"};
    for (std::size_t j = 0; j < lettres.size(); ++j) {
        EXPECT_EQ(lettres[j]->text(), expected[j]);
        EXPECT_EQ(lettres[j]->fontName(), "Quicksand Bold");
        EXPECT_EQ(lettres[j]->fontSize(), 22);
        EXPECT_FALSE(lettres[j]->bold());
        EXPECT_EQ(lettres[j]->autoSize(), "bothDirections");
        EXPECT_EQ(lettres[j]->alpha(), 0);
        // Letters start 10 above the top of a creature of height h centred on the origin, whose
        // top is at -0.5h.
        EXPECT_DOUBLE_EQ(lettres[j]->y(), -0.5 * h - 10);
        EXPECT_EQ(lettres[j]->color(), TypeMot::de(g->typeMot)->couleurLettre);
    }
    // Each letter starts where the one before it ends, and the word is centred on the creature.
    for (std::size_t j = 1; j < lettres.size(); ++j)
        EXPECT_DOUBLE_EQ(lettres[j]->x(), lettres[j - 1]->x() + lettres[j - 1]->width()) << j;
    const Rectangle mot = g->spriteMot->getBounds(g.get());
    EXPECT_NEAR(mot.x + mot.width / 2, 0, 1e-9);

    // Letter j finishes its rise at 0.7 + j/12 s, so the seventh letter is done at 0.7 + 6/12 =
    // 1.2 s; the extra 10 ms lets every tween end.
    juggler().advanceTime(0.7 + 6 / 12.0 + 0.01);
    for (TextField* l : lettres) {
        EXPECT_EQ(l->alpha(), 1);
        // The rise is 20 units, from -0.5h - 10 to -0.5h - 30.
        EXPECT_DOUBLE_EQ(l->y(), -0.5 * h - 30);
    }
}

TEST_F(GenerateurTest, LetterColoursFollowTheKind) {
    const std::map<std::string, std::uint32_t> colours = {{"nom", 0x8B2E8A}, {"verbe", 0x2C6223}, {"adjectif", 0x202F7C}};
    allLists({"mot"});
    auto g = source();
    std::set<std::string> seen;
    // With even odds, a given kind is missed in all 30 draws with probability (2/3)^30, which is
    // very small.
    for (int i = 0; i < 30; ++i) {
        // removeMot replaces the word at once, so each call rebuilds the letters in the colour of
        // the new kind.
        g->removeMot();
        seen.insert(g->typeMot);
        for (TextField* l : letters(*g)) EXPECT_EQ(l->color(), colours.at(g->typeMot));
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(GenerateurTest, AWordBecomesTakeableWhenItsLastLetterHasRisen) {
    struct Row {
        const char* word;
        double seconds;
    };
    // A word is takeable once its last letter has risen: 1 letter at 0.7 s, 8 letters at 0.7 +
    // 7/12 s, and the 3-byte word at 0.7 + 2/12 s.
    for (const Row& row : {Row{"a", 0.7}, Row{"abcdefgh", 0.7 + 7 / 12.0}, Row{"\xE9t\xE9", 0.7 + 2 / 12.0}}) {
        allLists({row.word});
        auto g = source();
        EXPECT_FALSE(g->motTouchable);
        // The check is made 2 ms before and 2 ms after the expected time.
        juggler().advanceTime(row.seconds - 0.002);
        EXPECT_FALSE(g->motTouchable) << row.word;
        juggler().advanceTime(0.004);
        EXPECT_TRUE(g->motTouchable) << row.word;
        // Purging the juggler drops this row's tweens so they cannot act on the rows after it.
        juggler().purge();
    }
}

TEST_F(GenerateurTest, VoicesSpeakOnlyAtFullOpacityAndNeverTheLastOfEachFamily) {
    struct Row {
        int type;
        const char* prefix;
        int drawn;  // numbers 0 to drawn - 1; the one after is registered too
    };
    const Row rows[] = {{0, "generateur_fee_", 7}, {1, "generateur_ogre_", 5}, {2, "generateur_dragon_", 4},
                        {3, "generateur_sorciere_", 5}};
    allLists({"a"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prefix);
        // Each family registers one number past those that can be drawn; that sound exists, yet it
        // must never be heard.
        ASSERT_TRUE(Interface::assets()->getSound(row.prefix + std::to_string(row.drawn)));
        const std::size_t before = harness->sounds().plays().size();
        auto g = source(row.type);
        EXPECT_EQ(harness->sounds().plays().size(), before);  // the first word is silent
        // Just under full opacity the source is still fading in, and the new word stays silent.
        g->setAlpha(0.999);
        g->removeMot();
        EXPECT_EQ(harness->sounds().plays().size(), before);  // still fading in
        g->setAlpha(1);
        std::set<std::string> heard;
        for (int i = 0; i < 300; ++i) {
            g->removeMot();
            // At full opacity each removeMot plays exactly one voice, and that voice is the
            // source's bruit.
            ASSERT_EQ(harness->sounds().plays().size(), before + i + 1);
            heard.insert(voices().back());
            EXPECT_EQ(harness->sounds().plays().back().sound, g->bruit.get());
        }
        std::set<std::string> expected;
        for (int n = 0; n < row.drawn; ++n) expected.insert(row.prefix + std::to_string(n));
        // 300 draws cover every number that can be drawn, yet never the last registered one.
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(GenerateurTest, DrawsKindGoodOrBadAndWordAtTheExpectedOdds) {
    // Six lists of one distinct word each: kind and good or bad at even odds.
    Constants::bonLexiqueVerbes = std::make_shared<std::vector<std::string>>(1, "bv");
    Constants::mauvaisLexiqueVerbes = std::make_shared<std::vector<std::string>>(1, "mv");
    Constants::bonLexiqueNoms = std::make_shared<std::vector<std::string>>(1, "bn");
    Constants::mauvaisLexiqueNoms = std::make_shared<std::vector<std::string>>(1, "mn");
    Constants::bonLexiqueAdjectifs = std::make_shared<std::vector<std::string>>(1, "ba");
    Constants::mauvaisLexiqueAdjectifs = std::make_shared<std::vector<std::string>>(1, "ma");
    const std::map<std::string, std::string> kindOf = {{"bv", "verbe"}, {"mv", "verbe"}, {"bn", "nom"},
                                                       {"mn", "nom"},   {"ba", "adjectif"}, {"ma", "adjectif"}};
    auto g = source();
    // Each word has odds of 1/6, so the mean is 1000 with a standard deviation of sqrt(6000 × 1/6
    // × 5/6) ≈ 28.9, giving a 4σ tolerance of about 115.
    const int draws = 6000;
    std::map<std::string, int> count;
    for (int i = 0; i < draws; ++i) {
        g->removeMot();
        ASSERT_TRUE(g->stringMot);
        EXPECT_EQ(g->typeMot, kindOf.at(*g->stringMot));
        ++count[*g->stringMot];
        // Purging every 500 draws clears from the juggler the letter tweens started by earlier
        // words.
        if (i % 500 == 0) juggler().purge();
    }
    for (const auto& [word, kind] : kindOf) EXPECT_NEAR(count[word], draws / 6.0, 4 * std::sqrt(draws * 5.0 / 36)) << word;

    // Within a list the two ends come up half as often as the others.
    struct Row {
        std::vector<std::string> words;
        std::vector<double> odds;
    };
    // With 5 words, the two ends get 1/8 each and the three inner words 1/4 each, summing to 1;
    // with 2 words, both are ends, at 1/2 each.
    const Row rows[] = {
        {{"a", "b", "c", "d", "e"}, {1 / 8.0, 1 / 4.0, 1 / 4.0, 1 / 4.0, 1 / 8.0}},
        {{"a", "b"}, {0.5, 0.5}},
        {{"a"}, {1}},
    };
    for (const Row& row : rows) {
        allLists(row.words);
        std::map<std::string, int> seen;
        for (int i = 0; i < draws; ++i) {
            g->removeMot();
            ++seen[*g->stringMot];
            if (i % 500 == 0) juggler().purge();
        }
        for (std::size_t w = 0; w < row.words.size(); ++w) {
            const double p = row.odds[w];
            // When p is 1 the spread is 0, and the added 1e-9 keeps the exact count of 6000 inside
            // the bound.
            EXPECT_NEAR(seen[row.words[w]], draws * p, 4 * std::sqrt(draws * p * (1 - p)) + 1e-9)
                << row.words.size() << " words, " << row.words[w];
        }
    }
}

TEST_F(GenerateurTest, AnEmptyListGivesNoWordThatIsNeverTakeableYetStillRunsOut) {
    // An empty list leaves nothing to draw: stringMot stays null and no letters are made.
    allLists({});
    auto g = source(0);
    g->setAlpha(1);
    EXPECT_FALSE(g->stringMot);
    EXPECT_EQ(g->spriteMot->numChildren(), 0);
    juggler().advanceTime(5);
    EXPECT_FALSE(g->motTouchable);

    // An empty line of a list is an empty word, shown and taken the same way: never.
    allLists({""});
    // Setting the tick to the deadline makes the next update run the word out.
    Constants::tick = g->ticksDepart + g->delai;
    const std::size_t before = harness->sounds().plays().size();
    g->update();
    // 0.31 s is past the 0.3 s fade, at whose end the next word is drawn from the new list.
    juggler().advanceTime(0.31);
    ASSERT_TRUE(g->stringMot);
    EXPECT_EQ(*g->stringMot, "");
    EXPECT_EQ(g->spriteMot->numChildren(), 0);
    EXPECT_EQ(harness->sounds().plays().size(), before + 1);  // the voice plays all the same
    juggler().advanceTime(5);
    // A word with no letters has no last letter to rise, so it never becomes takeable.
    EXPECT_FALSE(g->motTouchable);
}

TEST_F(GenerateurTest, ARunOutWordFadesUpwardsWhileStillTakeableThenTheNextComes) {
    allLists({"lune"});
    Constants::tick = 100;
    auto g = source(2);
    g->setAlpha(1);
    // 1 s is past the 0.7 + 3/12 = 0.95 s that a 4-letter word needs to become takeable.
    juggler().advanceTime(1.0);
    ASSERT_TRUE(g->motTouchable);

    // One tick before the deadline, nothing fades yet.
    Constants::tick = g->ticksDepart + g->delai - 1;
    g->update();
    EXPECT_EQ(g->spriteMot->alpha(), 1);
    ++Constants::tick;
    g->update();
    // The next word's time starts now, not at the end of the fade.
    EXPECT_EQ(g->ticksDepart, Constants::tick);
    EXPECT_EQ(g->ticks, 0);
    const std::size_t plays = harness->sounds().plays().size();
    juggler().advanceTime(0.15);
    // Halfway through the 0.3 s fade, the word is at half opacity and 15 of its 30 units up.
    EXPECT_NEAR(g->spriteMot->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(g->spriteMot->y(), -15, 1e-9);
    EXPECT_TRUE(g->motTouchable);
    juggler().advanceTime(0.16);
    // At 0.31 s the fade is over: spriteMot is reset, and a new 4-letter word starts hidden, with
    // its voice.
    EXPECT_FALSE(g->motTouchable);
    EXPECT_EQ(g->spriteMot->alpha(), 1);
    EXPECT_EQ(g->spriteMot->y(), 0);
    EXPECT_EQ(letters(*g).size(), 4u);
    EXPECT_EQ(letters(*g)[0]->alpha(), 0);
    EXPECT_EQ(harness->sounds().plays().size(), plays + 1);
}

TEST_F(GenerateurTest, AWordTakenDuringItsFadeAppearsInTheFadeThenAnotherComes) {
    allLists({"lune"});
    auto g = source(1);
    g->setAlpha(1);
    juggler().advanceTime(1.0);
    Constants::tick = g->ticksDepart + g->delai;
    g->update();
    // This is 0.1 s into the 0.3 s fade.
    juggler().advanceTime(0.1);

    Constants::tick += 3;
    // Catching the word mid-fade restarts the timer from now and draws a successor at once.
    g->removeMot();
    const int taken = Constants::tick;
    EXPECT_EQ(g->ticksDepart, taken);
    EXPECT_FALSE(g->motTouchable);
    auto during = letters(*g);
    ASSERT_EQ(during.size(), 4u);
    EXPECT_LT(g->spriteMot->alpha(), 1);  // the new letters fade with the word before them
    const std::size_t plays = harness->sounds().plays().size();

    // The fade ends 0.3 s after it began, which is 0.2 s after the catch; 0.21 s is just past
    // that.
    juggler().advanceTime(0.21);
    // The fade's end drops the taken word's successor and draws yet another, with its voice.
    EXPECT_TRUE(during[0]->isDisposed());
    EXPECT_EQ(letters(*g).size(), 4u);
    EXPECT_NE(letters(*g)[0], during[0]);
    EXPECT_EQ(g->spriteMot->alpha(), 1);
    EXPECT_EQ(g->spriteMot->y(), 0);
    EXPECT_EQ(harness->sounds().plays().size(), plays + 1);
    EXPECT_EQ(g->ticksDepart, taken);  // the time started by the catch runs on

    // The dropped successor's last letter would have risen 0.95 s after the catch; the newest
    // word, drawn 0.21 s after it, is not in yet then.
    juggler().advanceTime(0.95 - 0.21 + 0.005);
    EXPECT_FALSE(g->motTouchable);
    // The newest word, drawn 0.21 s after the catch, becomes takeable at 0.21 + 0.95 = 1.16 s;
    // this step reaches 1.165 s.
    juggler().advanceTime(0.21);
    EXPECT_TRUE(g->motTouchable);
}

// Only the word shown can become takeable: the last letter of a word already gone counts for
// nothing, so the hero never takes a word before its letters are in.
TEST_F(GenerateurTest, ARemovedWordsLastLetterNoLongerMakesTheSourceTakeable) {
    allLists({"abcdefgh"});
    auto g = source(3);
    // At 0.3 s the first word's letters are still rising.
    juggler().advanceTime(0.3);
    auto removed = letters(*g);
    g->removeMot();
    // removeMot disposes of the old letters right away.
    EXPECT_TRUE(removed.back()->isDisposed());
    // 0.7 + 7/12 s after the first word was drawn, well before the new one has risen.
    juggler().advanceTime(0.7 + 7 / 12.0 - 0.3 + 0.005);
    EXPECT_FALSE(g->motTouchable);
    EXPECT_LT(letters(*g).back()->alpha(), 1);
    // The new word, drawn at 0.3 s, needs 0.7 + 7/12 s more, that is until about 1.583 s; this
    // step reaches about 1.588 s.
    juggler().advanceTime(0.3);
    EXPECT_TRUE(g->motTouchable);
}

TEST_F(GenerateurTest, AMirroredCreatureKeepsItsWordReadable) {
    allLists({"lune"});
    auto g = source(0);
    // Negating the creature's scaleX mirrors the creature in place.
    g->getChildAt(0)->setScaleX(-g->getChildAt(0)->scaleX());
    g->removeMot();
    auto lettres = letters(*g);
    for (std::size_t j = 1; j < lettres.size(); ++j)
        EXPECT_GT(lettres[j]->getBounds(g.get()).x, lettres[j - 1]->getBounds(g.get()).x);
    EXPECT_EQ(g->spriteMot->scaleX(), 1);
}

TEST_F(GenerateurTest, CreaturesStirWhenTheirWordRunsOutExceptTheDragon) {
    allLists({"a"});
    struct Row {
        int type;
        std::function<double(Generateur&)> probe;  // what moves
        double rest, peak, peakTime;
    };
    // dernier reads the child at index -1 of a Sprite creature; types 0 and 3 are Sprites.
    auto dernier = [](Generateur& g) { return std::static_pointer_cast<Sprite>(g.getChildAt(0))->getChildAt(-1); };
    // Each row gives the value at rest once the letters are in, the value at peakTime into the
    // stir, and the value back at rest 0.7 s later; the dragon row stays at 0 throughout.
    const Row rows[] = {
        {0, [&](Generateur& g) { return dernier(g)->y(); }, 26, 16, 0.3},
        {0, [&](Generateur& g) { return dernier(g)->rotation(); }, -kPi / 8, 0, 0.3},
        {1, [](Generateur& g) { return g.getChildAt(0)->rotation(); }, 0, kPi / 8, 0.07},
        {3, [&](Generateur& g) { return dernier(g)->scaleX(); }, 1, 1.1, 0.3},
        {2, [](Generateur& g) { return g.getChildAt(0)->rotation(); }, 0, 0, 0.3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        auto g = source(row.type);
        // 1 s lets the one letter of "a" finish rising before the rest value is read.
        juggler().advanceTime(1);
        EXPECT_NEAR(row.probe(*g), row.rest, 1e-9);
        Constants::tick = g->ticksDepart + g->delai;
        g->update();
        juggler().advanceTime(row.peakTime);
        EXPECT_NEAR(row.probe(*g), row.peak, 1e-9);
        juggler().advanceTime(0.7);
        EXPECT_NEAR(row.probe(*g), row.rest, 1e-9);
        g->dispose();
    }
}

}  // namespace
