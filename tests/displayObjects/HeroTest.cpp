#include <cmath>
#include <set>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "platform/display/TextField.h"
#include "displayObjects/FigureFixture.h"
#include "displayObjects/Hero.h"
#include "platform/textures/Texture.h"

namespace {

const std::vector<std::pair<std::string, int>> kFootsteps = {
    {"perso_bruit_papier_", 20}, {"perso_bruit_dragon_", 6},    {"perso_bruit_fee_", 8},
    {"perso_bruit_ogre_", 18},   {"perso_bruit_sorciere_", 10},
};

class HeroTest : public FigureFixture {
protected:
    std::shared_ptr<Hero> hero(double x, double y, Rectangle limites = Rectangle(0, 0, 1400, 1080)) {
        auto h = std::make_shared<Hero>();
        h->setup();
        h->setX(x);
        h->setY(y);
        h->limites = limites;
        return h;
    }

    // The tap that sends the feet to `feet`.
    static Point tapFor(const Hero& h, Point feet) { return Point(feet.x, feet.y - h.heroIdle->height() - 20); }

    // Updates until the hero stands; the number of updates.
    static int walk(Hero& h) {
        int n = 0;
        while ((h.vitesseX != 0 || h.vitesseY != 0) && n < 500) {
            h.update();
            ++n;
        }
        return n;
    }

    std::string lastFootstep() { return soundName(harness->sounds().plays().back().sound, kFootsteps); }
    std::size_t plays() { return harness->sounds().plays().size(); }
};

TEST_F(HeroTest, SetupStandsTheHeroOnItsFeetWithAnEmptyLabelAboveItsHead) {
    auto h = std::make_shared<Hero>();
    EXPECT_EQ(h->name(), "hero");
    EXPECT_EQ(h->limites, Rectangle(0, 0, 10, 10));
    h->setup();
    EXPECT_EQ(h->vitesse, 16);
    EXPECT_TRUE(h->aBouge);
    EXPECT_FALSE(h->but);
    EXPECT_EQ(h->vitesseX, 0);
    EXPECT_EQ(h->vitesseY, 0);
    ASSERT_EQ(h->numChildren(), 3);
    EXPECT_EQ(h->getChildAt(0), h->heroVertical);
    EXPECT_EQ(h->getChildAt(1), h->heroIdle);
    EXPECT_EQ(h->getChildAt(2), h->texteMot);

    // The walk: at least 8 frames at 20 a second, paused on the first; the standing picture
    // is that first frame.
    MovieClip& clip = *h->heroVertical;
    EXPECT_GE(clip.numFrames(), 8);
    EXPECT_EQ(clip.fps(), 20);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_TRUE(juggler().contains(&clip));
    const auto standing = Interface::assets()->getTexture("animpersoVertical_01");
    EXPECT_EQ(h->heroIdle->texture()->region(), standing->region());
    EXPECT_EQ(Interface::assets()->getTextures("animpersoVertical")[0]->region(), standing->region());
    EXPECT_TRUE(h->heroIdle->visible());
    EXPECT_FALSE(clip.visible());
    // A clip keeps the size of its first frame: every frame is drawn on the same canvas.
    for (const auto& frame : Interface::assets()->getTextures("animpersoVertical")) {
        EXPECT_EQ(frame->width(), standing->width());
        EXPECT_EQ(frame->height(), standing->height());
    }
    EXPECT_TRUE(Interface::assets()->getTexture("perso_tete"));  // the head the snail wears

    // Both bodies at 0.7, their feet at the hero's origin, centred on it.
    for (DisplayObject* body : {static_cast<DisplayObject*>(&clip), static_cast<DisplayObject*>(h->heroIdle.get())}) {
        EXPECT_EQ(body->scaleX(), 0.7);
        const Rectangle b = body->getBounds(h.get());
        EXPECT_NEAR(b.x + b.width / 2, 0, 1e-9);
        EXPECT_NEAR(b.bottom(), 0, 1e-9);
    }
    TextField& label = *h->texteMot;
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(label.fontName(), "Quicksand Bold");
    EXPECT_EQ(label.fontSize(), 22);
    EXPECT_EQ(label.color(), 0x23203Du);
    EXPECT_EQ(label.autoSize(), "bothDirections");
    EXPECT_EQ(label.x(), 0);
    EXPECT_DOUBLE_EQ(label.y(), -clip.height() - 10);
}

// Steps of 16 units along the straight line, the last one shorter: the walk ends on its target,
// so that the label comes to rest where it was sent, from whatever side.
TEST_F(HeroTest, AWalkEndsOnItsTarget) {
    struct Row {
        double distance;
        Point direction;
        int updates;
    };
    const Row rows[] = {
        {25, {1, 0}, 2},   {26, {1, 0}, 2},  {33, {-1, 0}, 3}, {100, {0, 1}, 7},
        {26, {0.6, -0.8}, 2}, {333, {-0.8, 0.6}, 21}, {25.5, {0, -1}, 2}, {48.01, {0, 1}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        auto h = hero(600, 600);
        const Point target(600 + row.distance * row.direction.x, 600 + row.distance * row.direction.y);
        h->moveTouch(tapFor(*h, target));
        ASSERT_TRUE(h->but);
        EXPECT_NEAR(h->but->x, target.x, 1e-9);
        EXPECT_NEAR(h->but->y, target.y, 1e-9);
        EXPECT_NEAR(std::hypot(h->vitesseX, h->vitesseY), 16, 1e-9);
        EXPECT_EQ(walk(*h), row.updates);
        EXPECT_NEAR(h->x(), target.x, 1e-9);
        EXPECT_NEAR(h->y(), target.y, 1e-9);
        EXPECT_FALSE(h->heroVertical->isPlaying());
    }
}

TEST_F(HeroTest, ATapTooCloseToTheFeetIsIgnored) {
    auto h = hero(600, 600);
    h->changeText("", "verbe");
    const std::size_t before = plays();
    h->moveTouch(tapFor(*h, Point(600 + 24.99, 600)));
    EXPECT_FALSE(h->aBouge);
    EXPECT_FALSE(h->but);
    EXPECT_EQ(h->vitesseX, 0);
    EXPECT_EQ(plays(), before);
    h->moveTouch(tapFor(*h, Point(600, 600 + 25)));
    EXPECT_TRUE(h->aBouge);
    EXPECT_EQ(plays(), before + 1);
}

TEST_F(HeroTest, ATapOutsideTheLimitsAimsOneUnitInsideOnEachAxisThatWasOut) {
    const Rectangle limites(100, 200, 800, 600);
    struct Row {
        Point feet;
        Point but;
    };
    const Row rows[] = {
        {{50, 500}, {101, 500}},  {{950, 500}, {899, 500}}, {{500, 150}, {500, 201}},
        {{500, 900}, {500, 799}}, {{0, 0}, {101, 201}},     {{900, 800}, {900, 800}},
    };
    for (const Row& row : rows) {
        auto h = hero(500, 500, limites);
        h->moveTouch(tapFor(*h, row.feet));
        ASSERT_TRUE(h->but);
        EXPECT_EQ(*h->but, row.but) << row.feet.x << ", " << row.feet.y;
    }
    // Brought back exactly onto the feet: no walk, and no speed out of a division by nothing.
    auto h = hero(101, 500, limites);
    const std::size_t before = plays();
    h->moveTouch(tapFor(*h, Point(50, 500)));
    EXPECT_TRUE(h->aBouge);
    EXPECT_EQ(*h->but, Point(101, 500));
    EXPECT_EQ(h->vitesseX, 0);
    EXPECT_EQ(h->vitesseY, 0);
    EXPECT_TRUE(h->heroIdle->visible());
    EXPECT_EQ(plays(), before);
}

TEST_F(HeroTest, AStepOntoOrPastAnEdgeIsNotMadeAndThatAxisStops) {
    const Rectangle limites(100, 100, 400, 400);  // edges at 100 and 500 on both axes
    struct Row {
        Point from, speed, to, speedAfter;
    };
    const Row rows[] = {
        {{490, 300}, {10, 5}, {490, 305}, {0, 5}},       // onto the right edge
        {{489, 300}, {10, 5}, {499, 305}, {10, 5}},      // just inside
        {{300, 110}, {-4, -10}, {296, 110}, {-4, 0}},    // onto the top edge
        {{110, 495}, {-12, 8}, {110, 495}, {0, 0}},      // past two edges
        {{300, 300}, {-16, 0}, {284, 300}, {-16, 0}},
    };
    for (const Row& row : rows) {
        auto h = hero(row.from.x, row.from.y, limites);
        h->vitesseX = row.speed.x;
        h->vitesseY = row.speed.y;
        h->update();
        EXPECT_EQ(Point(h->x(), h->y()), row.to) << row.from.x << ", " << row.from.y;
        EXPECT_EQ(Point(h->vitesseX, h->vitesseY), row.speedAfter) << row.from.x << ", " << row.from.y;
    }
}

// A tap low on a page aims the feet past the bottom of the zone: the target is brought one unit
// inside, and the last step towards it would cross the edge. The walk still ends, next to it.
TEST_F(HeroTest, EveryWalkEndsEvenWhenTheEdgeRefusesItsLastStep) {
    const Rectangle zone(56, 53, 1288, 973);
    const double bottom = zone.bottom();
    int walks = 0;
    for (double startY = 500; startY < 1000; startY += 13) {
        for (double dx : {-400.0, -37.0, 0.0, 250.0}) {
            SCOPED_TRACE(std::to_string(startY) + " " + std::to_string(dx));
            auto h = hero(600, startY, zone);
            h->moveTouch(Point(600 + dx, bottom - 60));  // the feet would go well below the zone
            ASSERT_EQ(h->but->y, bottom - 1);
            ++walks;
            EXPECT_LT(walk(*h), 150);
            EXPECT_EQ(h->vitesseX, 0);
            EXPECT_EQ(h->vitesseY, 0);
            EXPECT_FALSE(h->heroVertical->isPlaying());
            EXPECT_LT(h->y(), bottom);
            EXPECT_GT(h->y(), bottom - 17);
            EXPECT_LE(std::abs(h->x() - h->but->x), 22);
        }
    }
    EXPECT_GT(walks, 100);
}

TEST_F(HeroTest, AfterTheFirstWalkTheRewoundClipStandsInForTheIdleImage) {
    auto h = hero(600, 600);
    h->moveTouch(tapFor(*h, Point(700, 600)));
    EXPECT_TRUE(h->heroVertical->visible());
    EXPECT_FALSE(h->heroIdle->visible());
    EXPECT_TRUE(h->heroVertical->isPlaying());
    juggler().advanceTime(0.12);
    EXPECT_GT(h->heroVertical->currentFrame(), 0);
    walk(*h);
    EXPECT_TRUE(h->heroVertical->visible());
    EXPECT_FALSE(h->heroIdle->visible());
    EXPECT_FALSE(h->heroVertical->isPlaying());
    EXPECT_EQ(h->heroVertical->currentFrame(), 0);

    // A page turning: with no speed the order moves nothing and plays no footstep, but counts.
    h->changeText("", "verbe");
    h->vitesse = 0;
    const std::size_t before = plays();
    h->moveTouch(tapFor(*h, Point(900, 300)));
    EXPECT_TRUE(h->aBouge);
    EXPECT_EQ(*h->but, Point(900, 300));
    EXPECT_EQ(h->vitesseX, 0);
    EXPECT_EQ(h->vitesseY, 0);
    EXPECT_TRUE(h->heroIdle->visible());
    EXPECT_FALSE(h->heroVertical->visible());
    EXPECT_EQ(plays(), before);
    h->update();
    EXPECT_EQ(Point(h->x(), h->y()), Point(700, 600));
}

TEST_F(HeroTest, TheLabelCarriesTheWordInUtf8InItsKindsColour) {
    auto h = hero(600, 600);
    struct Row {
        const char* texte;  // one byte per character
        const char* type;
        const char* shown;  // UTF-8
        std::uint32_t colour;
    };
    const Row rows[] = {
        {"\xE9t\xE9", "nom", "\xC3\xA9t\xC3\xA9", 0x8B2E8A},
        {"ch\xE2teau", "adjectif", "ch\xC3\xA2teau", 0x202F7C},
        {"mot", "adverbe", "mot", 0x202F7C},  // another kind keeps the colour
        {"", "verbe", "", 0x2C6223},
    };
    for (const Row& row : rows) {
        h->aBouge = true;
        h->changeText(row.texte, row.type);
        EXPECT_FALSE(h->aBouge);
        EXPECT_EQ(h->texteMot->text(), row.shown);
        EXPECT_EQ(h->typeMot, row.type);
        EXPECT_EQ(h->texteMot->color(), row.colour) << row.type;
        // Centred over the head whatever the word's length.
        const Rectangle b = h->texteMot->getBounds(h.get());
        EXPECT_NEAR(b.x + b.width / 2, 0, 1e-9);
    }
    h->changeText("\xE9", "nom");
    EXPECT_EQ(h->texteMot->text().size(), 2u);
}

TEST_F(HeroTest, FootstepsAreChosenByTheSideOfTheBookAndTheOpponentsGround) {
    struct Row {
        double x;
        const char* genre;
        const char* family;
        int count;
    };
    const Row rows[] = {
        {699.9, "ogre", "perso_bruit_papier_", 20}, {700, "dragon", "perso_bruit_dragon_", 6},
        {700, "fee", "perso_bruit_fee_", 8},       {1200, "ogre", "perso_bruit_ogre_", 18},
        {701, "sorciere", "perso_bruit_sorciere_", 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.family);
        Constants::opposantGenre = row.genre;
        std::set<std::string> heard;
        for (int i = 0; i < 300; ++i) {
            auto h = hero(row.x, 600);
            h->moveTouch(tapFor(*h, Point(row.x, 200)));
            ASSERT_TRUE(h->channel_bruit);
            heard.insert(lastFootstep());
            EXPECT_EQ(harness->sounds().plays().back().sound, h->bruit.get());
            h->dispose();
        }
        std::set<std::string> expected;
        for (int n = 0; n < row.count; ++n) expected.insert(row.family + std::to_string(n));
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(HeroTest, OverAnUnknownGroundTheLastFootstepPlaysAgain) {
    Constants::opposantGenre = "null";
    auto h = hero(900, 600);
    h->moveTouch(tapFor(*h, Point(900, 200)));
    EXPECT_FALSE(h->channel_bruit);  // nothing heard yet to play again
    EXPECT_TRUE(h->heroVertical->isPlaying());

    h->setX(300);
    h->moveTouch(tapFor(*h, Point(300, 200)));
    const Sound* paper = harness->sounds().plays().back().sound;
    h->setX(900);
    h->moveTouch(tapFor(*h, Point(900, 200)));
    EXPECT_EQ(harness->sounds().plays().back().sound, paper);
    EXPECT_TRUE(harness->sounds().plays()[harness->sounds().plays().size() - 2].stopped);
}

TEST_F(HeroTest, AWalkAcrossTheSpineSoundsPaperThenGroundOneStepAfterAnother) {
    FrameScene& page = showScene();
    Constants::opposantGenre = "ogre";
    auto h = hero(100, 1000, Rectangle(56, 53, 1288, 973));
    page.addChild(h);
    page.frame = [h] { h->update(); };

    RecordingSoundBackend& sounds = harness->sounds();
    const std::size_t first = sounds.plays().size();
    struct Step {
        std::string name;
        double start, end;  // ms: when it began and when it ran out
        double xBefore, xAfter;
        bool finished = false;
    };
    std::vector<Step> steps;
    auto now = [&] { return harness->clock().nowMs(); };
    h->moveTouch(tapFor(*h, Point(1300, 260)));
    const double walkStart = now();
    double stoppedAt = -1;
    for (int frame = 0; frame < 240; ++frame) {
        for (std::size_t i = first + steps.size(); i < sounds.plays().size(); ++i) {
            const auto& play = sounds.plays()[i];
            steps.push_back({soundName(play.sound, kFootsteps), now(), now() + play.sound->length(), 0, h->x()});
        }
        const double xBefore = h->x();
        // A footstep that runs out before the next turn is heard ending on that turn, as the
        // mixer's would be.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].finished && steps[i].end <= now() + 1000.0 / 30) {
                sounds.finish(first + i);
                steps[i].finished = true;
            }
        }
        harness->advanceFrames(1);
        for (std::size_t i = first + steps.size(); i < sounds.plays().size(); ++i) {
            const auto& play = sounds.plays()[i];
            steps.push_back({soundName(play.sound, kFootsteps), now(), now() + play.sound->length(), xBefore, h->x()});
        }
        if (stoppedAt < 0 && h->vitesseX == 0 && h->vitesseY == 0) stoppedAt = now();
    }
    ASSERT_GT(stoppedAt, 0);
    EXPECT_NEAR(stoppedAt - walkStart, 3000, 150);  // a walk of about 3 s across both pages

    ASSERT_GE(steps.size(), 10u);
    std::size_t paper = 0;
    while (paper < steps.size() && steps[paper].name.rfind("perso_bruit_papier_", 0) == 0) ++paper;
    EXPECT_GE(paper, 3u);
    EXPECT_LT(paper, steps.size());
    double shortest = 1e9;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        if (i >= paper) {
            EXPECT_EQ(s.name.rfind("perso_bruit_ogre_", 0), 0u) << s.name;
        }
        if (i > 0) {
            // Chosen by the side under the hero when the step before ran out.
            if (s.xBefore < 700 && s.xAfter < 700) {
                EXPECT_LT(i, paper);
            }
            if (s.xBefore >= 700 && s.xAfter >= 700) {
                EXPECT_GE(i, paper);
            }
        }
        EXPECT_FALSE(sounds.plays()[first + i].stopped);
        shortest = std::min(shortest, s.end - s.start);
        if (i + 1 < steps.size()) {
            const double gap = steps[i + 1].start - s.end;
            EXPECT_GE(gap, 0);  // never two at once
            EXPECT_LT(gap, 1000.0 / 30);
        }
    }
    EXPECT_LT(1000.0 / 30, shortest);  // so no gap is as long as a footstep
    // The footstep playing when the hero stopped played to its end, and the chain ended there.
    EXPECT_LT(steps.back().start, stoppedAt);
    EXPECT_GE(steps.back().end, stoppedAt);
    EXPECT_TRUE(steps.back().finished);
    EXPECT_EQ(sounds.plays().size(), first + steps.size());
}

}  // namespace
