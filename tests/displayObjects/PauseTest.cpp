/*
 * Checks that pausing the root freezes a scene whose frame callback drives a walking hero, a
 * still-appearing word generator and smoke, heart and dust emitters. The scene runs for one second
 * first, then is paused. While paused, the position and opacity snapshot, the global tick, the
 * generator's touchable flag and the hero's speeds must not change, yet a finished footstep sound
 * must still start the next one. The second pause call, named for the closing button, lets the
 * scene run again, so afterwards the snapshot differs and the generator is touchable.
 */
#include "harness/RecordingSoundBackend.h"
#include "platform/display/TextField.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/EmetteurSimple.h"
#include "displayObjects/FigureFixture.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"

namespace {

class PauseTest : public FigureFixture {};

// Everything a page animates, with the position and opacity of every piece.
std::vector<double> snapshot(const DisplayObjectContainer& page) {
    std::vector<double> out;
    // A std::function lets the lambda call itself for children; it adds five values per object in
    // depth-first order, so two snapshots are equal only if every piece, in the same tree order,
    // holds the same values.
    std::function<void(const DisplayObject&)> visit = [&](const DisplayObject& o) {
        // One by one: GCC 12 at -O3 takes an insert of the list for an overflow.
        for (const double value : {o.x(), o.y(), o.alpha(), o.rotation(), o.scaleX()}) out.push_back(value);
        if (auto c = dynamic_cast<const DisplayObjectContainer*>(&o))
            for (const auto& child : c->children()) visit(*child);
    };
    visit(page);
    return out;
}

TEST_F(PauseTest, WhilePausedNothingMovesOrRunsOutButFootstepsFollowEachOther) {
    FrameScene& page = showScene();
    Constants::opposantGenre = "fee";
    allLists({"abcdefgh"});
    auto hero = std::make_shared<Hero>();
    hero->setup();
    hero->setX(300);
    hero->setY(900);
    hero->limites = Rectangle(56, 53, 1288, 973);
    auto source = std::make_shared<Generateur>();
    source->setup(0);
    source->setAlpha(1);
    source->setX(900);
    source->setY(500);
    auto fumee = std::make_shared<EmetteurSimple>();
    fumee->setup(std::make_shared<Point>(200, 300), Interface::assets()->getTexture("fumee"));
    auto coeurs = std::make_shared<EmetteurCoeur>();
    coeurs->setup(std::make_shared<Point>(600, 300));
    for (int i = 0; i < 20; ++i) coeurs->reduitTimer();
    auto poussiere = std::make_shared<EmetteurPoussiere>();
    for (auto o : std::initializer_list<std::shared_ptr<DisplayObject>>{hero, source, fumee, coeurs, poussiere})
        page.addChild(o);
    poussiere->setup(hero);
    // The frame captures the shared pointers by value, so these objects stay alive as long as the
    // scene keeps the callback.
    page.frame = [=] {
        hero->update();
        fumee->update();
        coeurs->update();
        poussiere->update();
        source->update();
    };
    // A touch far up and to the right starts the walk; without nonzero speed and an unfinished
    // generator here, the frozen-state checks below could pass without any pause.
    hero->moveTouch(Point(1300, 100));
    harness->advanceTime(1000);
    ASSERT_NE(hero->vitesseX, 0);
    ASSERT_FALSE(source->motTouchable);  // still appearing

    root().pause("boutonPause");
    const std::vector<double> before = snapshot(page);
    const int tick = Constants::tick;
    const Point speeds(hero->vitesseX, hero->vitesseY);
    RecordingSoundBackend& sounds = harness->sounds();
    // The play count taken at the pause is the baseline: the last play so far is the walk's
    // current footstep.
    const std::size_t plays = sounds.plays().size();
    harness->advanceTime(2000);
    EXPECT_EQ(snapshot(page), before);
    EXPECT_EQ(Constants::tick, tick);
    EXPECT_FALSE(source->motTouchable);
    EXPECT_EQ(Point(hero->vitesseX, hero->vitesseY), speeds);
    // The walk is not over: its footsteps go on.
    sounds.finish(plays - 1);
    harness->advanceFrames(1);
    EXPECT_EQ(sounds.plays().size(), plays + 1);

    root().pause("boutonFermerSubScreen");
    // One unpaused second is enough to move pieces and to finish the generator's appearance.
    harness->advanceTime(1000);
    EXPECT_NE(snapshot(page), before);
    EXPECT_TRUE(source->motTouchable);
}

}  // namespace
