/*
 * Tests the right-hand page of the introduction and of the chapter result: which children it
 * builds, in what order, where each sits and how it is tinted, and which figures and emitters it
 * keeps in fields. The page reads the opponent's kind, index and score from Constants in its
 * constructor, so the fixture writes those globals first. The tests then move Constants::tick and
 * call update() to count hearts and smoke puffs, or advance the juggler to follow the frog's
 * swelling. Every test that moves the tick puts it back to zero so the next one starts from a
 * known clock.
 */
#include <cmath>
#include <functional>
#include <typeinfo>

#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "displayObjects/Dragon.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurSimple.h"
#include "displayObjects/Fee.h"
#include "displayObjects/FigureFixture.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/PageFinDroite.h"
#include "displayObjects/Particule.h"
#include "displayObjects/ShowsRegion.h"
#include "displayObjects/Sorciere.h"
#include "platform/textures/Texture.h"

namespace {

// Where the object's box is centred, from the page centre.
Point centreOf(const DisplayObject& object, const PageFinDroite& page) {
    const Rectangle box = object.getBounds(&page);
    return Point(box.x + box.width / 2, box.y + box.height / 2);
}

class PageFinDroiteTest : public FigureFixture {
protected:
    // Builds a result page in "fin" mode; the Constants writes must come before the constructor,
    // which reads them. With won false the score is 5 against a minimum of 6, the losing case.
    std::shared_ptr<PageFinDroite> result(const std::string& genre, int opposant, bool won) {
        Constants::opposantGenre = genre;
        Constants::opposant = opposant;
        Constants::scoreMin = 6;
        Constants::score = won ? 6 : 5;  // the minimum itself wins
        return std::make_shared<PageFinDroite>("fin");
    }

    // Picture child i of the page: its region, its centre and its pivot's place on it.
    static void expectPicture(const PageFinDroite& page, int i, const std::string& region, Point at,
                              bool bottomMiddle = false) {
        SCOPED_TRACE(region);
        const DisplayObject& picture = *page.getChildAt(i);
        EXPECT_TRUE(showsRegion(picture, region));
        EXPECT_EQ(picture.x(), at.x);
        EXPECT_EQ(picture.y(), at.y);
        // Dividing by the scale turns the drawn size back into the picture's own size, so the
        // check also holds for the hero picture scaled by 0.8. The pivot must sit at half the own
        // width, and at half the own height, or at the full height (the bottom edge) when
        // bottomMiddle is set.
        EXPECT_DOUBLE_EQ(picture.pivotX(), picture.width() / picture.scaleX() / 2);
        EXPECT_DOUBLE_EQ(picture.pivotY(), picture.height() / picture.scaleY() / (bottomMiddle ? 1 : 2));
    }

    // Checks that child i has the type Figure, that its _id equals the variant, and that its
    // bounding-box centre in page space lies within 1e-9 of the given point.
    template <class Figure>
    static void expectFigure(const PageFinDroite& page, int i, int variant, Point at) {
        SCOPED_TRACE(typeid(Figure).name());
        auto* figure = dynamic_cast<const Figure*>(page.getChildAt(i).get());
        // On failure, ASSERT leaves only this helper, not the calling test, so later checks there
        // still run.
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->_id, variant);
        const Point centre = centreOf(*figure, page);
        EXPECT_NEAR(centre.x, at.x, 1e-9);
        EXPECT_NEAR(centre.y, at.y, 1e-9);
    }

    // Both x checks hold only if local x -largeur/2 lands on the page's own x. The page's edge is
    // on the spine at 699, with its local origin half a texture width to the right. Local y 0
    // lands at the stage's middle height, 540.
    static void expectPlacedOnTheSpine(const PageFinDroite& page) {
        const double largeur = Interface::assets()->getTexture("page_droite")->width();
        EXPECT_EQ(page.x(), 699);
        EXPECT_NEAR(page.localToGlobal(Point(-largeur / 2, 0)).x, 699, 1e-9);
        EXPECT_NEAR(page.localToGlobal(Point(0, 0)).y, 540, 1e-9);
    }

    // On a result page, child 1 is the tinted result picture. Its colour is cast to int so it
    // compares with the hex tints of the test rows.
    static int tintOfTheResultPicture(const PageFinDroite& page) {
        return static_cast<int>(dynamic_cast<const Image&>(*page.getChildAt(1)).color());
    }
};

}  // namespace

// The same ten children are expected for the "null" genre as for real opponents, since the
// introduction ignores the opponent.
TEST_F(PageFinDroiteTest, TheIntroductionShowsEveryFigureTheHeroTheSkullTheFrogAndTheClipWhateverTheOpponent) {
    for (const char* genre : {"null", "dragon", "sorciere"}) {
        SCOPED_TRACE(genre);
        Constants::opposantGenre = genre;
        Constants::opposant = 13;
        auto page = std::make_shared<PageFinDroite>("intro");
        // ASSERT so that the index lookups below cannot run past the children.
        ASSERT_EQ(page->numChildren(), 10);
        auto& papier = dynamic_cast<Image&>(*page->getChildAt(0));
        EXPECT_TRUE(showsRegion(papier, "page_droite"));
        EXPECT_EQ(papier.scaleX(), -1);
        EXPECT_EQ(papier.color(), 0xFBF4E8u);
        expectPlacedOnTheSpine(*page);

        auto* clip = dynamic_cast<MovieClip*>(page->getChildAt(1).get());
        ASSERT_TRUE(clip);
        // The clip has one frame per texture listed under that name.
        EXPECT_EQ(clip->numFrames(), static_cast<int>(Interface::assets()->getTextures("dragon_generateur").size()));
        EXPECT_EQ(clip->fps(), 8);
        // The clip must be registered with the juggler, otherwise it never advances.
        EXPECT_TRUE(juggler().contains(clip));
        EXPECT_EQ(clip->x(), 160);
        EXPECT_EQ(clip->y(), -135);
        EXPECT_EQ(clip->pivotX(), 0);
        EXPECT_EQ(clip->pivotY(), 0);
        expectFigure<Dragon>(*page, 2, 1, Point(10, -320));
        expectFigure<Ogre>(*page, 3, 1, Point(10, -90));
        expectFigure<Fee>(*page, 4, 2, Point(-100, 40));
        expectFigure<Sorciere>(*page, 5, 2, Point(100, 90));
        expectPicture(*page, 6, "animpersoVertical_05", Point(15, 380));
        EXPECT_EQ(page->getChildAt(6)->scaleX(), 0.8);
        EXPECT_EQ(page->getChildAt(6)->scaleY(), 0.8);
        expectPicture(*page, 7, "crane", Point(50, 230));
        expectPicture(*page, 8, "grenouille_cuisse", Point(-80, 180));
        expectPicture(*page, 9, "grenouille_corps", Point(-80, 160));
        // The fields alias children 2 to 5, and update() reaches the figures through them.
        EXPECT_EQ(page->dragon, page->getChildAt(2));
        EXPECT_EQ(page->ogre, page->getChildAt(3));
        EXPECT_EQ(page->fee, page->getChildAt(4));
        EXPECT_EQ(page->sorciere, page->getChildAt(5));
        EXPECT_FALSE(page->coeurs || page->emetteurSimple);

        // The four figures breathe with the game clock.
        Constants::tick += 5;
        // Moving the tick 5 forward before a single update must leave each figure's ticks at 5.
        // The reset below keeps the next genre from starting at 5.
        page->update();
        for (Opposant* figure : std::initializer_list<Opposant*>{page->dragon.get(), page->ogre.get(), page->fee.get(),
                                                                  page->sorciere.get()})
            EXPECT_EQ(figure->ticks, 5);
        Constants::tick = 0;
    }
}

TEST_F(PageFinDroiteTest, AWonChapterShowsTheCharmedOpponentUnderHeartsOnItsOwnTint) {
    struct Row {
        const char* genre;
        int opposant;
        int tint;
        std::function<void(const PageFinDroite&)> figure;
        Point hearts;
    };
    // Set before any page is built, because the fairy row expects its tint to come from this value
    // and not from a fixed colour.
    Constants::fondFee = 0xE2DA91;
    const Row rows[] = {
        {"dragon", 10, 0xBC8FCC, [](const PageFinDroite& p) { expectFigure<Dragon>(p, 3, 3, {0, 0}); }, {90, -30}},
        {"fee", 2, 0xE2DA91, [](const PageFinDroite& p) { expectFigure<Fee>(p, 3, 3, {0, 0}); }, {-20, -90}},
        {"ogre", 5, 0x8998BF, [](const PageFinDroite& p) { expectFigure<Ogre>(p, 3, 2, {0, 0}); }, {-10, -210}},
        {"sorciere", 15, 0x7DB38F, [](const PageFinDroite& p) { expectFigure<Sorciere>(p, 3, 4, {0, 0}); },
         {-10, -175}},
        {"null", 3, 0xFFFFFF, [](const PageFinDroite& p) { EXPECT_EQ(p.numChildren(), 3); }, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.genre);
        // The tick starts at 40, yet hearts appear 30, 60 and 90 ticks later (ticks 70, 100 and
        // 130 of the clock). So the emitter counts from the tick at construction, not from
        // multiples of 30.
        Constants::tick = 40;
        auto page = result(row.genre, row.opposant, true);
        expectPlacedOnTheSpine(*page);
        expectPicture(*page, 1, "fondResultat", {0, 0});
        EXPECT_EQ(tintOfTheResultPicture(*page), row.tint);
        ASSERT_EQ(page->getChildAt(2), page->coeurs);
        row.figure(*page);
        // Only the field matching the genre is set; the "null" row sets none.
        EXPECT_EQ(page->dragon != nullptr, row.genre == std::string("dragon"));
        EXPECT_EQ(page->fee != nullptr, row.genre == std::string("fee"));
        EXPECT_EQ(page->ogre != nullptr, row.genre == std::string("ogre"));
        EXPECT_EQ(page->sorciere != nullptr, row.genre == std::string("sorciere"));
        EXPECT_FALSE(page->emetteurSimple);

        // A heart every 30 ticks from the moment the page is built, from the shifted point.
        EmetteurCoeur& coeurs = *page->coeurs;
        EXPECT_TRUE(coeurs.actif);
        EXPECT_EQ(coeurs.delai, 30);
        std::vector<int> hearts;
        // 95 ticks take in three periods and stop before a fourth heart at 120.
        for (int t = 1; t <= 95; ++t) {
            ++Constants::tick;
            page->update();
            for (const auto& child : coeurs.children()) {
                // Only particles still at full alpha are counted, taken as the one emitted on this
                // tick. The test relies on older hearts being below 1 by the next update.
                if (child->alpha() != 1) continue;
                hearts.push_back(t);
                EXPECT_EQ(child->x(), row.hearts.x);
                // The heart's y is in the emitter's space; adding the emitter's own y gives the
                // page-space height that the row states.
                EXPECT_EQ(child->y() + coeurs.y(), row.hearts.y);
            }
        }
        EXPECT_EQ(hearts, (std::vector<int>{30, 60, 90}));
    }
    Constants::tick = 0;
}

TEST_F(PageFinDroiteTest, ALostChapterShowsWhatBecameOfTheHero) {
    struct Row {
        const char* genre;
        int opposant;
        int tint;
        std::function<void(const PageFinDroite&)> tableau;
        // Set only for the dragon and the ogre, the two losses that have a smoke emitter.
        std::optional<Point> smoke;
    };
    Constants::fondFee = 0xA9E1BA;
    const Row rows[] = {
        {"dragon", 8, 0xBC8FCC,
         [](const PageFinDroite& p) {
             ASSERT_EQ(p.numChildren(), 4);
             EXPECT_EQ(p.getChildAt(2), p.emetteurSimple);  // the smoke rises behind him
             expectPicture(p, 3, "dragon_perdu_perso", {0, 0});
         },
         Point(0, -35)},
        {"fee", 0, 0xA9E1BA,
         [](const PageFinDroite& p) {
             ASSERT_EQ(p.numChildren(), 6);
             expectFigure<Fee>(p, 2, 1, {0, -100});
             expectPicture(p, 3, "corps_escargot", {0, 70});
             // The shell is pivoted at its bottom edge, unlike the body.
             expectPicture(p, 4, "coquille_escargot", {-3, 75}, true);
             expectPicture(p, 5, "perso_tete", {50, 50});
         },
         std::nullopt},
        {"ogre", 7, 0x8998BF,
         [](const PageFinDroite& p) {
             ASSERT_EQ(p.numChildren(), 5);
             expectFigure<Ogre>(p, 2, 4, {0, -145});
             EXPECT_EQ(p.getChildAt(3), p.emetteurSimple);  // between the ogre and the pot
             expectPicture(p, 4, "marmite", {0, 95});
         },
         Point(0, 30)},
        {"sorciere", 14, 0x7DB38F,
         [](const PageFinDroite& p) {
             ASSERT_EQ(p.numChildren(), 5);
             expectPicture(p, 2, "grenouille_cuisse_tavrolin", {0, 45});
             expectPicture(p, 3, "grenouille_corps_tavrolin", {0, 55}, true);
             expectPicture(p, 4, "bocal", {0, 0});
             EXPECT_EQ(p.getChildAt(4)->alpha(), 0.75);
             // A lost witch page shows the hero as a frog in a jar, with no witch figure at all.
             for (const auto& child : p.children()) EXPECT_FALSE(dynamic_cast<const Sorciere*>(child.get()));
         },
         std::nullopt},
        {"null", 3, 0xFFFFFF, [](const PageFinDroite& p) { EXPECT_EQ(p.numChildren(), 2); }, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.genre);
        auto page = result(row.genre, row.opposant, false);
        expectPlacedOnTheSpine(*page);
        expectPicture(*page, 1, "fondResultat", {0, 0});
        EXPECT_EQ(tintOfTheResultPicture(*page), row.tint);
        row.tableau(*page);
        // A loss never builds hearts, and never keeps a dragon or witch field, even for those
        // genres.
        EXPECT_FALSE(page->coeurs || page->dragon || page->sorciere);
        EXPECT_EQ(page->fee != nullptr, row.genre == std::string("fee"));
        EXPECT_EQ(page->ogre != nullptr, row.genre == std::string("ogre"));
        // ASSERT so the dereference of emetteurSimple below cannot meet null.
        ASSERT_EQ(page->emetteurSimple != nullptr, row.smoke.has_value());
        if (!row.smoke) continue;

        // Smoke every 20 ticks, each puff starting at the origin.
        EmetteurSimple& fumee = *page->emetteurSimple;
        EXPECT_EQ(fumee.y(), 0);
        EXPECT_TRUE(showsRegion(*fumee.getChildAt(0), "fumee"));
        // After 20 ticks the first puff must be freshly emitted, at full alpha, at the row's
        // point.
        for (int t = 1; t <= 20; ++t) {
            ++Constants::tick;
            page->update();
        }
        auto puff = fumee.getChildAt(0);
        EXPECT_EQ(puff->alpha(), 1);
        EXPECT_EQ(puff->x(), row.smoke->x);
        EXPECT_EQ(puff->y(), row.smoke->y);
        // Only the smoke rows move the tick, so only they need this reset.
        Constants::tick = 0;
    }
}

TEST_F(PageFinDroiteTest, TheFrogSwellsForHalfASecondEvery3Point3SecondsFromItsFeet) {
    // A lost witch page puts the frog's body at child 3 (grenouille_corps_tavrolin).
    auto page = result("sorciere", 12, false);
    auto& corps = *page->getChildAt(3);
    // Measured before any time passes, as the reference height of the feet.
    const double feet = corps.getBounds(page.get()).bottom();
    struct Moment {
        double seconds;
        double scale;
    };
    // The peaks of 1.1 fall at 2.9, 6.2 and 9.5 seconds, each 3.3 seconds after the last, with the
    // scale back at 1.0 by 3.3 and 6.6.
    const Moment moments[] = {{2.5, 1.0},  {2.7, 1.05}, {2.9, 1.1}, {3.1, 1.05}, {3.3, 1.0},
                              {5.8, 1.0},  {6.0, 1.05}, {6.2, 1.1}, {6.6, 1.0},  {9.5, 1.1}};
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.seconds);
        // The juggler moves in 0.01 s steps. The 1e-9 margin stops rounding drift in now from
        // adding one step too many.
        while (now < m.seconds - 1e-9) {
            juggler().advanceTime(0.01);
            now += 0.01;
        }
        EXPECT_NEAR(corps.scaleX(), m.scale, 1e-6);
        EXPECT_NEAR(corps.scaleY(), m.scale, 1e-6);
        // The bottom edge staying put shows that the scaling is about the feet, not about the
        // centre.
        EXPECT_NEAR(corps.getBounds(page.get()).bottom(), feet, 1e-6);
    }
}
