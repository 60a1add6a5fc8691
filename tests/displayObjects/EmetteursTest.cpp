/*
 * Drive the three particle emitters and a lone particle by hand, advancing Constants::tick before
 * each update so the emitter timers see time pass. Each emitter's setup fills it with fifteen
 * Particule children; a child at alpha 0 is free, and an emission revives one. The helpers read
 * that pool straight from the children list, so their order is the order in which the particles
 * were added. Every test starts from the game booted by FigureFixture.
 */
#include <cmath>
#include <numbers>
#include <set>

#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/EmetteurSimple.h"
#include "displayObjects/Hero.h"
#include "displayObjects/Particule.h"
#include "displayObjects/FigureFixture.h"
#include "platform/textures/Texture.h"

namespace {

// Casts every child to Particule by reference, so a child of another type throws std::bad_cast and
// fails the test instead of being skipped.
std::vector<Particule*> pool(const DisplayObjectContainer& emitter) {
    std::vector<Particule*> out;
    for (const auto& child : emitter.children()) out.push_back(&dynamic_cast<Particule&>(*child));
    return out;
}

// Counts the particles that can still be seen; free ones sit at alpha 0 and are not counted.
int live(const DisplayObjectContainer& emitter) {
    int n = 0;
    for (Particule* p : pool(emitter)) n += p->alpha() > 0;
    return n;
}

class EmetteursTest : public FigureFixture {};

TEST_F(EmetteursTest, ParticleMovesAndFadesUntilFreeThenStays) {
    Particule p(Texture::empty(10, 10));
    p.vitesseX = 2;
    p.vitesseY = -1;
    p.effacement = 0.4;
    p.setAlpha(1);
    // One update adds the speed to the position and takes effacement off alpha: (0,0)+(2,-1) gives
    // (2,-1), and 1 - 0.4 gives 0.6.
    p.update();
    EXPECT_DOUBLE_EQ(p.x(), 2);
    EXPECT_DOUBLE_EQ(p.y(), -1);
    EXPECT_NEAR(p.alpha(), 0.6, 1e-12);
    p.update();
    p.update();  // 0.2 - 0.4 is held at 0
    EXPECT_EQ(p.alpha(), 0);
    EXPECT_DOUBLE_EQ(p.x(), 6);
    p.update();  // free: no longer moves
    EXPECT_DOUBLE_EQ(p.x(), 6);
    // A free particle is only transparent: it stays visible and in its emitter's pool, ready to be
    // revived.
    EXPECT_TRUE(p.visible());
}

TEST_F(EmetteursTest, SetupBuildsFifteenFreeParticlesWithThePerClassSettings) {
    // Setup records the current tick as ticksDepart, so each emitter is expected to start its
    // timer at 40.
    Constants::tick = 40;
    auto simple = std::make_shared<EmetteurSimple>();
    auto point = std::make_shared<Point>(10, 20);
    simple->setup(point, Interface::assets()->getTexture("fumee"));
    auto hero = std::make_shared<Hero>();
    hero->setup();
    auto poussiere = std::make_shared<EmetteurPoussiere>();
    poussiere->setup(hero);
    auto coeurPoint = std::make_shared<Point>(100, 50);
    auto coeur = std::make_shared<EmetteurCoeur>();
    coeur->setup(coeurPoint);

    // Expected per-class values: the dust and heart emitters sit 200 above their parent's origin,
    // and only the heart emitter starts inactive.
    struct Row {
        const char* name;
        DisplayObjectContainer* emitter;
        double y;
        bool actif;
        int delai;
        const char* texture;
        double effacement;
    };
    const Row rows[] = {
        {"simple", simple.get(), 0, true, 20, "fumee", 0.01},
        {"dust", poussiere.get(), -200, true, 2, "ogre_oeil", 0.05},
        {"heart", coeur.get(), -200, false, 60, "coeur", 0.018},
    };
    // The timer fields belong to the concrete emitter types, not to DisplayObjectContainer, so
    // they are read into arrays in row order.
    const int delais[] = {simple->delai, poussiere->delai, coeur->delai};
    const bool actifs[] = {simple->actif, poussiere->actif, coeur->actif};
    const int departs[] = {simple->ticksDepart, poussiere->ticksDepart, coeur->ticksDepart};
    for (int r = 0; r < 3; ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.emitter->y(), row.y);
        EXPECT_EQ(row.emitter->x(), 0);
        EXPECT_EQ(actifs[r], row.actif);
        EXPECT_EQ(delais[r], row.delai);
        EXPECT_EQ(departs[r], 40);
        ASSERT_EQ(row.emitter->numChildren(), 15);
        const auto texture = Interface::assets()->getTexture(row.texture);
        for (Particule* p : pool(*row.emitter)) {
            EXPECT_EQ(p->alpha(), 0);
            EXPECT_EQ(p->effacement, row.effacement);
            // Having the same root and the same region as the stored texture means each particle
            // shows the stored texture's area.
            EXPECT_EQ(&p->texture()->root(), &texture->root());
            EXPECT_EQ(p->texture()->region(), texture->region());
        }
    }
    // Simple: a size in [0.25, 0.5) and an angle in [0, 2 pi), each its own; centred pivots.
    std::set<double> scales;
    for (Particule* p : pool(*simple)) {
        EXPECT_GE(p->scaleX(), 0.25);
        EXPECT_LT(p->scaleX(), 0.5);
        EXPECT_EQ(p->scaleX(), p->scaleY());
        EXPECT_GE(p->rotation(), 0);
        EXPECT_LT(p->rotation(), 2 * std::numbers::pi);
        EXPECT_DOUBLE_EQ(p->pivotX(), 40);
        scales.insert(p->scaleX());
    }
    // Fifteen distinct sizes show that each particle draws its own size rather than sharing one
    // draw.
    EXPECT_EQ(scales.size(), 15u);
    for (Particule* p : pool(*poussiere)) {
        EXPECT_EQ(p->scaleX(), 0.4);
        EXPECT_DOUBLE_EQ(p->pivotX(), 11);
    }
    for (Particule* p : pool(*coeur)) {
        EXPECT_EQ(p->scaleX(), 1);
        EXPECT_EQ(p->pivotX(), 0);
    }
    // The heart emitter keeps the owner's point and shifts it into its own space.
    EXPECT_EQ(coeur->origine, coeurPoint);
    // The heart emitter's y of -200 is offset by adding 200 to the shared point: (100, 50) becomes
    // (100, 250), so the point keeps its place in the parent's space.
    EXPECT_EQ(*coeurPoint, Point(100, 250));
    EXPECT_EQ(simple->origine, point);
    EXPECT_EQ(*point, Point(10, 20));
}

TEST_F(EmetteursTest, SimpleParticlesRiseInAConeAndKeepTheirSizeAndAngleThroughRevivals) {
    auto simple = std::make_shared<EmetteurSimple>();
    auto point = std::make_shared<Point>(300, 400);
    simple->setup(point, Interface::assets()->getTexture("fumee"));
    std::vector<std::pair<double, double>> drawn;
    // These are the sizes and angles drawn at setup, in pool order, to be compared after 100
    // revivals.
    for (Particule* p : pool(*simple)) drawn.emplace_back(p->scaleX(), p->rotation());

    // One emission every 20 ticks; each particle lives 100 updates (one update per tick here).
    int emissions = 0;
    for (int t = 1; t <= 2000; ++t) {
        ++Constants::tick;
        simple->update();
        // A revived particle is the only one at full opacity after the update.
        Particule* revived = nullptr;
        for (Particule* p : pool(*simple))
            if (p->alpha() == 1) revived = p;
        if (revived) {
            ++emissions;
            EXPECT_EQ(revived->x(), point->x);
            EXPECT_EQ(revived->y(), point->y);
            // The direction must lie in [-3π/4, -π/4), a 90-degree cone about the negative y axis.
            const double a = std::atan2(revived->vitesseY, revived->vitesseX);
            EXPECT_GE(a, -3 * std::numbers::pi / 4 - 1e-9);
            EXPECT_LT(a, -std::numbers::pi / 4);
            EXPECT_NEAR(std::hypot(revived->vitesseX, revived->vitesseY), 1, 1e-12);
        }
        if (t == 1000) {
            // Later particles start from the moved point; live ones keep their course.
            point->x = 500;
            Particule* flying = nullptr;
            for (Particule* p : pool(*simple))
                if (p->alpha() > 0.5) flying = p;
            ASSERT_NE(flying, nullptr);
            const double x = flying->x();
            ++Constants::tick;
            simple->update();
            EXPECT_DOUBLE_EQ(flying->x(), x + flying->vitesseX);
        }
    }
    // 2000 ticks at one emission per 20 ticks give 100 emissions.
    EXPECT_EQ(emissions, 100);
    // A lifetime of 100 updates over a period of 20 lets at most 5 particles overlap.
    EXPECT_LE(live(*simple), 5);
    auto particles = pool(*simple);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_EQ(particles[i]->scaleX(), drawn[i].first);
        EXPECT_EQ(particles[i]->rotation(), drawn[i].second);
    }
}

TEST_F(EmetteursTest, HeartsWaitForAGoodWordThenComeFasterWithoutALowerBound) {
    auto coeur = std::make_shared<EmetteurCoeur>();
    coeur->setup(std::make_shared<Point>(0, 0));
    for (int t = 0; t < 300; ++t) {
        ++Constants::tick;
        coeur->update();
    }
    EXPECT_EQ(live(*coeur), 0);  // never a good word: never a heart
    // The timer counts every update even while the emitter is inactive: 300 updates give ticks
    // 300.
    EXPECT_EQ(coeur->ticks, 300);

    // The first good word: a heart at the next update, as the delay has long passed.
    coeur->reduitTimer();
    EXPECT_TRUE(coeur->actif);
    // Each reduitTimer call takes 3 off the delay, here from 60 to 57.
    EXPECT_EQ(coeur->delai, 57);
    coeur->update();
    EXPECT_EQ(live(*coeur), 1);

    struct Row {
        int goodWords;  // in all
        int delai;
    };
    for (const Row& row : {Row{20, 0}, Row{23, -9}}) {
        while (60 - 3 * row.goodWords < coeur->delai) coeur->reduitTimer();
        EXPECT_EQ(coeur->delai, row.delai);
        // The clock stands still, yet a heart comes at every update while one is free.
        for (Particule* p : pool(*coeur)) p->setAlpha(0);
        for (int u = 1; u <= 15; ++u) {
            coeur->update();
            EXPECT_EQ(live(*coeur), u) << row.goodWords << " good words";
        }
        // A sixteenth update finds no free particle, so the count stays at the pool size of 15.
        coeur->update();
        EXPECT_EQ(live(*coeur), 15);
        // A heart that fades out in an update comes back in the same update.
        Particule* first = pool(*coeur)[0];
        // Half of one effacement step: this update takes alpha below 0, where it is held at 0. The
        // emission in the same update then revives this particle, so particles are updated before
        // the emission.
        first->setAlpha(first->effacement / 2);
        coeur->update();
        EXPECT_EQ(first->alpha(), 1);
    }
}

TEST_F(EmetteursTest, AnEmissionWithEveryParticleLiveRevivesNothingAndRestartsTheTimer) {
    auto simple = std::make_shared<EmetteurSimple>();
    simple->setup(std::make_shared<Point>(0, 0), Interface::assets()->getTexture("fumee"));
    // With every particle at alpha 1 and effacement 0, none can become free, so the emission finds
    // nothing to revive.
    for (Particule* p : pool(*simple)) {
        p->setAlpha(1);
        p->effacement = 0;
    }
    std::vector<double> ys;
    for (Particule* p : pool(*simple)) ys.push_back(p->y());
    // 25 ticks exceed the 20-tick delay, so this update emits.
    Constants::tick += 25;
    simple->update();
    EXPECT_EQ(simple->ticks, 0);
    EXPECT_EQ(simple->ticksDepart, Constants::tick);
    auto particles = pool(*simple);
    // Each particle still moves once by its speed in the same update.
    for (std::size_t i = 0; i < particles.size(); ++i) EXPECT_EQ(particles[i]->y(), ys[i] + particles[i]->vitesseY);
}

TEST_F(EmetteursTest, DustOnlyWhileTheHeroWalksAtOnceAfterStandingAndAlternatelyLowAndHigh) {
    auto page = std::make_shared<Sprite>();
    auto hero = std::make_shared<Hero>();
    hero->setup();
    hero->setX(500);
    hero->setY(600);
    // The hero and the emitter share a page, so a dot's page position can be compared with the
    // hero's.
    page->addChild(hero);
    auto poussiere = std::make_shared<EmetteurPoussiere>();
    page->addChild(poussiere);
    poussiere->setup(hero);

    // Standing: nothing, while the timer keeps counting.
    for (int t = 0; t < 10; ++t) {
        ++Constants::tick;
        poussiere->update();
    }
    EXPECT_EQ(live(*poussiere), 0);
    // As with the hearts, the timer counts while the hero stands, so the walk's first update is
    // already past the 2-tick delay.
    EXPECT_EQ(poussiere->ticks, 10);

    // The first update of a walk drops a dot at once, 6 below the base line, then 6 above.
    hero->vitesseX = 16;
    const double base = hero->y() + hero->height() - 130;
    poussiere->update();
    ASSERT_EQ(live(*poussiere), 1);
    Particule* dot = pool(*poussiere)[0];
    EXPECT_NEAR(dot->alpha(), 0.7, 1e-12);
    EXPECT_EQ(dot->x(), 500);
    // Adding the emitter's y of -200 turns the dot's own y into page space.
    EXPECT_DOUBLE_EQ(dot->y() + poussiere->y(), base + 6);
    EXPECT_EQ(dot->vitesseX, 0);
    // pas has flipped to -6 for the next dot.
    EXPECT_EQ(poussiere->pas, -6);

    // One dot every 2 ticks, alternately 6 above and 6 below the line; each stays where it
    // fell for 14 updates.
    std::vector<double> offsets;
    for (int t = 0; t < 40; ++t) {
        ++Constants::tick;
        poussiere->update();
        for (Particule* p : pool(*poussiere))
            if (p->alpha() == 0.7) offsets.push_back(p->y() + poussiere->y() - base);
    }
    // 40 ticks at one dot per 2 ticks give 20 dots.
    EXPECT_EQ(offsets.size(), 20u);
    for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_DOUBLE_EQ(offsets[i], i % 2 == 0 ? -6 : 6);
    EXPECT_EQ(dot->x(), 500);
    // A dot lasts 0.7 / 0.05 = 14 updates and one comes every 2 ticks, so 7 are alive at once.
    EXPECT_EQ(live(*poussiere), 7);

    // Standing again: the dots fade and none comes.
    hero->vitesseX = 0;
    for (int t = 0; t < 30; ++t) {
        ++Constants::tick;
        poussiere->update();
    }
    // 30 updates exceed the 14-update life of a dot, so every dot has faded.
    EXPECT_EQ(live(*poussiere), 0);
}

}  // namespace
